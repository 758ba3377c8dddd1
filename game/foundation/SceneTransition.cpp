/*
 * Runs two chains of coroutines and tweens over one overlay and one wipe material. Show places the
 * overlay small and hidden, starts the opening wipe at once and lets OpeningRoutine reveal the
 * overlay after a short wait. StartOutro runs ClosingRoutine, whose sequence calls ClosingWipe as
 * its last step, and the end of that wipe opens the gallery. Start takes the material from the
 * overlay image, so it has to run before either chain.
 */
#include "game/foundation/SceneTransition.h"

#include <algorithm>

#include "engine/core/NullReferenceException.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"

namespace blockbox {

using engine::Color;
using engine::Vector3;

void SceneTransition::Start() {
    if (overlayImage) {
        wipeMaterial = overlayImage->material;
    }
}

bool SceneTransition::CategoryFlag() {
    return PrefsStore::GetBool(FoundationMediaNames::modelCategoryKey);
}

void SceneTransition::Show() {
    if (!overlay) {
        throw engine::NullReferenceException("SceneTransition: no overlay");
    }
    overlay->SetLocalScale({startScale, startScale, 0.0f});
    const auto& anchor = CategoryFlag() ? altStartAnchor->transform() : startAnchor;
    overlay->SetPosition(anchor->position());
    overlay->gameObjectPtr()->SetActive(false);
    OpeningWipe();
    StartCoroutine(OpeningRoutine());
}

engine::Coroutine SceneTransition::OpeningRoutine() {
    co_yield engine::WaitForSeconds(startWait);
    engine::Ref<engine::Transform> moving = overlay;
    // Both tweens join the activation, so the overlay moves and grows in the same half second.
    engine::Sequence::Create()
        .AppendCallback([moving] { moving->gameObjectPtr()->SetActive(true); })
        .Join(engine::Tweens::Move(moving, showTarget->position(), tweenSeconds))
        .Join(engine::Tweens::Scale(moving, 1.0f, tweenSeconds));
}

void SceneTransition::StartOutro() {
    StartCoroutine(ClosingRoutine());
}

engine::Coroutine SceneTransition::ClosingRoutine() {
    co_yield engine::WaitForSeconds(startWait);
    if (!closingTarget) {
        if (!closingTargetObject) {
            throw engine::NullReferenceException("SceneTransition: no closing target");
        }
        // The object is active until the frame ends before its transform is taken, then hidden
        // again. The transform stays in closingTarget, so later runs skip this.
        closingTargetObject->SetActive(true);
        co_yield engine::WaitForEndOfFrame();
        closingTarget = closingTargetObject->transform();
        closingTargetObject->SetActive(false);
    }
    auto image = cover ? cover->GetComponent<engine::Image>() : engine::Ref<engine::Image>();
    if (CategoryFlag()) {
        closingTarget = altClosingTarget->transform();
    } else if (image) {
        // Made transparent before it is activated, so the cover does not flash up ahead of its
        // fade.
        image->color = Color(1, 1, 1, 0);
        cover->SetActive(true);
    }
    engine::Ref<engine::Transform> moving = overlay;
    // Flight and shrinking share the first 0.5 s, then the overlay is hidden and the fade takes
    // another 0.5 s; without a cover image the closing wipe follows at 0.5 s.
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::Tweens::Move(moving, closingTarget->position(), tweenSeconds))
        .Join(engine::Tweens::Scale(moving, startScale, tweenSeconds))
        .AppendCallback([moving] { moving->gameObjectPtr()->SetActive(false); });
    if (image) {
        sequence.Append(engine::Tweens::ColorTo(image, Color(1, 1, 1, 1), tweenSeconds));
    }
    engine::Ref<SceneTransition> self(this);
    sequence.AppendCallback([self] {
        // The component may be gone by the time the sequence ends; then neither the wipe nor the
        // gallery follows.
        if (self) {
            self->ClosingWipe();
        }
    });
}

void SceneTransition::OpeningWipe() {
    if (wipeMaterial) {
        wipeMaterial->SetFloat(wipeProperty, 0.0f);
    }
    StartCoroutine(Wipe(0.0f, 2.0f, false));
}

void SceneTransition::ClosingWipe() {
    if (wipeMaterial) {
        wipeMaterial->SetFloat(wipeProperty, 1.0f);
    }
    StartCoroutine(Wipe(2.0f, 0.0f, true));
}

engine::Coroutine SceneTransition::Wipe(float from, float to, bool openGallery) {
    float t = 0.0f;
    while (t < 1.0f) {
        // A frame of 0.1 s adds 0.2, so the opening wipe first writes 0.4. The last step may carry
        // t past 1, and the clamp makes it land on the end value.
        t += engine::Time::deltaTime() / wipeSeconds;
        if (wipeMaterial) {
            wipeMaterial->SetFloat(wipeProperty, from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        }
        co_yield nullptr;
    }
    // Reached without a material too, so the gallery opens even when there is no wipe to see.
    if (openGallery) {
        MakerBridge::OpenGallery();
    }
}

}  // namespace blockbox
