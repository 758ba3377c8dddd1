#pragma once
// The animated guide with a speech bubble. It flies in to a point, grows and moves to its
// home spot, shows or hides its bubble and plays animator states. Its look is drawn by a
// sprite renderer (kept disabled) whose sprite the animator animates and which is
// mirrored every frame into a UI image. GuideArt builds a complete guide.
//
// The first guide of a scene to wake becomes Instance; a second guide in the same scene
// leaves it unchanged, and a later scene's guide takes over once the old one is gone.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace blockbox {

class GuideCharacter : public engine::Behaviour {
public:
    static inline engine::Ref<GuideCharacter> Instance;
    // Whether the level list browser's screen is up; that screen sets it while it lives.
    static inline std::function<bool()> listBrowserPresent;

    static constexpr engine::Vector3 hiddenScale{0.01f, 0.01f, 0.0f};
    static constexpr float flightSeconds = 0.5f;
    static constexpr float delaySeconds = 0.1f;
    static constexpr float dismissWaitSeconds = 2.0f;

    void Awake() override;
    void Update() override;

    // Picks the controller named `controllerName`, shows the guide with its bubble and
    // flies it in from (x, y, z) to its home spot, playing sayState. On the level list
    // browser's screen the browser greeting shows the greeting bubble picture.
    void Say(const std::string& message, const std::string& controllerName, float x, float y,
             float z);
    // Shows the guide without its bubble, playing the idle state; no movement.
    void ShowIdle(const std::string& message);
    // Hides the guide's root when it is shown; otherwise nothing.
    void Hide();
    // After 2 s, flies the guide back to where Say brought it in from and hides it.
    void Dismiss();
    // Shows in the bubble the answer to the remembered message, then forgets it.
    void BubbleTapped();

    // ---- fields (set by the scene; GuideArt sets them all) ----
    engine::Ref<engine::AnimatorController> firstController;
    engine::Ref<engine::AnimatorController> secondController;
    engine::Ref<engine::AnimatorController> thirdController;
    engine::Ref<engine::AnimatorController> fourthController;
    engine::Ref<engine::Image> mirrorImage;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Animator> guideAnimator;
    bool mirroring = false;
    engine::Ref<engine::GameObject> guideRoot;
    engine::Ref<engine::Image> bubble;
    engine::Ref<engine::Text> bubbleLabel;
    std::string currentMessage;
    std::string sayState = "Talk";
    engine::Ref<engine::Transform> homePoint;
    engine::Vector3 sayPosition;
    engine::Vector3 homePosition;

private:
    engine::Ref<engine::AnimatorController> ControllerNamed(const std::string& name) const;
    bool ListBrowserPresent() const;
    void ShowBubble(bool shown);
    void PlayState(const std::string& state);
    engine::Coroutine FlyInRoutine(engine::Vector3 from);
    engine::Coroutine DismissRoutine();
};

}  // namespace blockbox
