#pragma once
// The hand of the guided round: it glides to a type button and presses it, glides over a
// piece and touches a face so a new piece attaches, six times with three piece types,
// then clears the board and hands it back (RoundController::EndRound). Its route is 31
// world points built at start; it begins at point 3.
//
// Points over a type button come from the button's screen rectangle as the tutorial
// camera sees it, at depth 10 before that camera; points over the board are offsets from
// the third piece of the tutorial level.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/foundation/GuidedRound.h"

namespace blockbox {

class EditorState;
class PanelManager;

class TutorialHand : public engine::Behaviour, public GuidedRound {
public:
    static constexpr int waypointCount = 31;
    // The level's pieces the hand needs at start (it touches the third, and with its own
    // attaches pieces up to index 8).
    static constexpr int minimumLevelPieces = 4;
    static constexpr int firstStep = 3;
    static constexpr int lastStep = 30;
    static constexpr float startSpeed = 3.5f;
    static constexpr float buttonSpeedFactor = 2.8f;
    static constexpr float arriveDistance = 0.2f;
    static constexpr float pauseSeconds = 1.2f;
    static constexpr int longPauseStep = 29;
    static constexpr float longPauseSeconds = 4.0f;
    static constexpr float startWait = 0.5f;
    // The piece types the three demonstrated buttons choose (A, B, C).
    static constexpr std::array<int, 3> demoTypes = {2, 23, 19};
    // Routine names, so a reset can stop them.
    static constexpr const char* mainRoutineName = "TutorialMain";
    static constexpr const char* moveRoutineName = "TutorialMove";
    static constexpr const char* waitRoutineName = "TutorialWait";
    // The demonstration button's object and the tutorial camera's tag.
    static constexpr const char* demoButtonName = "DemoButton";
    static constexpr const char* secondCameraTag = "TutorialCamera";

    // ---- virtual operations, in slot order ----
    void Start() override;
    void ResetTutorial() override;
    virtual engine::Coroutine MainRoutine();
    virtual engine::Coroutine MoveTo(engine::Vector3 target);
    virtual void NextStep();
    virtual engine::Coroutine AdvanceAfterWait();

    void StartRound() override;

    // The tag of the type button that chooses a type ("" when none does).
    static std::string TypeButtonTag(int type);
    // The route: button points from their screen rectangles (x, y, w, h in pixels, the
    // demo button's first), the screen height and a screen-to-world mapping; board points
    // from the third piece's position.
    static std::vector<engine::Vector3> BuildWaypoints(
        const engine::Rect& demo, const std::array<engine::Rect, 3>& typeButtons,
        float screenHeight, const std::function<engine::Vector3(float, float)>& toWorld,
        const engine::Vector3& piece);

    // ---- fields ----
    std::vector<engine::Vector3> waypoints;
    int step = 0;
    float speed = startSpeed;
    engine::Ref<EditorState> editorState;
    engine::Ref<PanelManager> panelManager;
    std::vector<engine::Ref<engine::GameObject>> pieces;
    engine::Ref<engine::Camera> tutorialCamera;
    engine::Ref<engine::GameObject> demoButton;
    engine::Ref<engine::GameObject> typeButtonA;
    engine::Ref<engine::GameObject> typeButtonB;
    engine::Ref<engine::GameObject> typeButtonC;
    engine::Ref<engine::GameObject> typeButtonContainer;
    int buttonIndex = 0;
    engine::Rect screenRect;

private:
    engine::Rect ButtonRect(const engine::Ref<engine::GameObject>& button);
    void Advance();
    void StartMove();
    void PressTypeButton(int which);
    void TouchPiece(int index, int touchType, bool clearSelection);
    void Finish();
    void ShowButton(engine::GameObject& button, bool pressed, bool skinned);
    bool SkinnedGroup() const;
};

}  // namespace blockbox
