#pragma once
// A small figure that hops from piece to piece by itself. The component sits on a child of
// the object that moves (its parent). At most once a frame, when not busy, it casts a short
// ray from below its feet in one of eight random directions; a piece of a kind it may walk
// on gets its top face looked up among the mesh's up-facing vertices, head room above it
// checked, and the parent hops there over several frames. It watches the piece under it
// and the piece it hops to: when either goes, the figure vanishes (a burst when it is on
// screen, its usage counter once, the editor's selection cleared).
//
// This variant walks only onto kind-9 pieces; FigureWalkerAnimated is the second variant.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {

class FigureWalker : public engine::Behaviour {
public:
    // Probe lengths: diagonal and axis steps; the ray below the feet.
    static constexpr float diagonalProbe = 0.717f;
    static constexpr float axisProbe = 0.51f;
    // Board units per hop frame (not scaled by frame time).
    static constexpr float hopStep = 0.02f;
    // The parent ends this far (board units) above the top it hops to.
    static constexpr float standHeight = 0.5f;

    void Start() override;
    void Update() override;

    virtual engine::Coroutine SettleRoutine();
    // Back at boardLocalPosition, with the settle and first-probe cycle restarted.
    virtual void PlaceOnBoard();
    virtual void CheckSupport();
    virtual void ChooseStep();
    virtual engine::Coroutine HopRoutine(engine::Vector3 target);

    // ---- fields ----
    std::vector<engine::Vector3> directions;
    std::vector<float> probeLengths;
    int stepState = 0;
    bool stepBusy = false;
    bool settlePending = false;
    bool supportWatch = false;
    bool firstProbe = false;
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::GameObject> nextPiece;
    engine::Ref<engine::GameObject> effectHolder;
    engine::Vector3 boardLocalPosition;
    std::array<engine::Ref<engine::GameObject>, 2> supports;
    engine::Ref<UsageStats> usageStats;
    bool counted = false;
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<EditorState> editorState;

protected:
    // What differs in the second variant.
    virtual float DownProbe() const { return 0.13f; }
    virtual float StepDrop() const { return 0.23f; }
    virtual int CounterKind() const { return 21; }
    virtual void ResetFlags();
    // State 0's probe; false when the step ends there.
    virtual bool ProbeStep();
    virtual bool Walkable(const engine::Ref<engine::GameObject>& piece) const;
    virtual void Refuse();
    // State 3: whether the head room (and the variant's other tests) let the hop start.
    virtual bool MayHopTo(const engine::Vector3& target);
    virtual void Vanish();
    // The parent object, the one that moves.
    engine::GameObject* Body() const;
    engine::Transform& BodyTransform() const;
    float Scale() const;
    engine::Transform& BoardTransform() const;
    // The vanish every variant shares: burst, counter, destroy; `message` logs when on
    // screen.
    bool VanishCommon(bool logMessage);
    engine::Vector3 topCentre;
};

}  // namespace blockbox
