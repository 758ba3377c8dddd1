/*
 * Makes the guide speak, idle and leave. The animator drives a sprite renderer that is kept
 * disabled, and Update copies its current sprite to a UI image, which is how sprite clips appear
 * on a canvas. Say picks a controller, opens the bubble and flies the root in from a given point;
 * Dismiss flies it back to that point and then hides it. The two flights share sayPosition, so a
 * dismissal relies on an earlier Say for its destination.
 */
#include "game/voxel/maker/GuideCharacter.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/EditorState.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;

namespace blockbox {

void GuideCharacter::Awake() {
    // The first guide to wake becomes the shared instance; a later one leaves it in place.
    if (!Instance) {
        Instance = Ref<GuideCharacter>(this);
    }
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (!spriteRenderer) {
        spriteRenderer = gameObjectPtr()->AddComponent<SpriteRenderer>();
    }
    spriteRenderer->SetEnabled(false);
    guideAnimator = GetComponent<Animator>();
    if (!guideAnimator) {
        guideAnimator = gameObjectPtr()->AddComponent<Animator>();
    }
    guideAnimator->SetRuntimeAnimatorController(firstController);
}

void GuideCharacter::Update() {
    if (mirroring && mirrorImage && guideAnimator && guideAnimator->runtimeAnimatorController()) {
        mirrorImage->sprite = spriteRenderer->sprite;
    }
}

void GuideCharacter::Say(const std::string& message, const std::string& controllerName, float x,
                         float y, float z) {
    // Set before PlayState runs, so the state is played on the newly chosen controller.
    guideAnimator->SetRuntimeAnimatorController(ControllerNamed(controllerName));
    if (!guideRoot->activeInHierarchy()) {
        guideRoot->SetActive(true);
    }
    mirrorImage->SetEnabled(true);
    mirroring = true;
    if (ListBrowserPresent()) {
        if (message == MakerNames::browserGreetingMessage) {
            // A missing picture leaves the bubble empty rather than failing the greeting.
            bubble->sprite = Resources::Load<Sprite>(MakerNames::greetingBubblePath);
        }
        sayState = MakerNames::guideBrowserState;
    }
    // The message is not written to the label here; it is kept so that BubbleTapped can choose the
    // matching text.
    currentMessage = message;
    ShowBubble(true);
    StartCoroutine(FlyInRoutine(Vector3(x, y, z)));
    PlayState(sayState);
}

void GuideCharacter::ShowIdle(const std::string& message) {
    if (!guideRoot->activeInHierarchy()) {
        guideRoot->SetActive(true);
    }
    ShowBubble(false);
    mirrorImage->SetEnabled(true);
    mirroring = true;
    PlayState(MakerNames::guideIdleState);
    currentMessage = message;
}

void GuideCharacter::Hide() {
    if (guideRoot && guideRoot->activeInHierarchy()) {
        guideRoot->SetActive(false);
    }
}

void GuideCharacter::Dismiss() {
    Debug::Log(MakerNames::guideDismissMessage);
    StartCoroutine(DismissRoutine());
}

void GuideCharacter::BubbleTapped() {
    if (bubbleLabel) {
        // The list browser takes precedence over the editor. An editor message that matches
        // neither constant leaves the label as it was.
        if (ListBrowserPresent()) {
            bubbleLabel->text = MakerNames::browserTapText;
        } else if (EditorState::instance) {
            if (currentMessage == MakerNames::editorGreetingKey) {
                bubbleLabel->text = MakerNames::editorResponseText;
            } else if (currentMessage == MakerNames::editorSecondMessage) {
                bubbleLabel->text = MakerNames::editorSecondText;
            }
        }
    }
    // The first tap uses up the message, so later taps in the editor compare an empty string.
    currentMessage.clear();
    ShowBubble(true);
}

Ref<AnimatorController> GuideCharacter::ControllerNamed(const std::string& name) const {
    if (name == MakerNames::guideWaveControllerName) {
        return firstController;
    }
    if (name == MakerNames::guideCheerControllerName) {
        return thirdController;
    }
    if (name == MakerNames::guideThinkControllerName) {
        return fourthController;
    }
    return secondController;
}

bool GuideCharacter::ListBrowserPresent() const {
    // The callback is optional; when unset, it counts as no browser.
    return listBrowserPresent && listBrowserPresent();
}

void GuideCharacter::ShowBubble(bool shown) {
    bubble->gameObject()->SetActive(shown);
}

void GuideCharacter::PlayState(const std::string& state) {
    if (!guideAnimator->runtimeAnimatorController()) {
        Debug::LogWarning("GuideCharacter on " + gameObjectPtr()->name +
                          ": no animator controller to play " + state + " with");
        return;
    }
    guideAnimator->Play(state);
}

Coroutine GuideCharacter::FlyInRoutine(Vector3 from) {
    sayPosition = from;
    Ref<Transform> root = guideRoot->transform();
    // Read before the root is moved: without a home point, the root's present position is the
    // target, and setting `from` first would lose it.
    homePosition = homePoint ? homePoint->position() : root->position();
    root->SetLocalScale(hiddenScale);
    root->SetPosition(from);
    co_yield WaitForSeconds(delaySeconds);
    // The root may have been destroyed during the wait.
    if (!root) {
        co_return;
    }
    Sequence sequence = Sequence::Create();
    sequence.Append(Tweens::Scale(root, 1.0f, flightSeconds));
    // Join runs the move alongside the scaling. The coroutine ends here without waiting for the
    // tweens.
    sequence.Join(Tweens::Move(root, homePosition, flightSeconds));
}

Coroutine GuideCharacter::DismissRoutine() {
    // The two waits add up before the flight starts.
    co_yield WaitForSeconds(dismissWaitSeconds);
    co_yield WaitForSeconds(delaySeconds);
    if (!guideRoot) {
        co_return;
    }
    Ref<Transform> root = guideRoot->transform();
    // The sequence outlives this coroutine, so its callback holds a reference and checks it on
    // completion.
    Ref<GuideCharacter> self(this);
    Sequence sequence = Sequence::Create();
    sequence.Append(Tweens::Scale(root, 0.01f, flightSeconds));
    sequence.Join(Tweens::Move(root, sayPosition, flightSeconds));
    // Hiding waits for the end of the sequence; any sooner and the flight out would not be seen.
    sequence.OnComplete([self] {
        if (self) {
            self->Hide();
        }
    });
}

}  // namespace blockbox
