/*
 * Turns each request into a delayed tween sequence: the public call stores the object and its end
 * point in members, and its coroutine picks them up after the wait. A routine whose object is gone
 * by then stops in MovedTransform's null check, and the sequence's callbacks do the showing,
 * hiding, sound and scene load around the flight. All four routines share popupObject, so a
 * request should wait until the previous flight has ended, about 0.6 s after its call (0.1 s wait
 * plus 0.5 s flight).
 */
#include "game/foundation/FeedbackPopup.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/SoundManager.h"

using namespace engine;

namespace blockbox {

namespace {

// The object's transform, or null (logged) when the routine has nothing to move.
Ref<Transform> MovedTransform(const Ref<GameObject>& object, const char* routine) {
    if (!object) {
        Debug::LogWarning(std::string("FeedbackPopup: ") + routine + " has no object to move");
        return nullptr;
    }
    return object->transform();
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// A sequence step that shows or hides one of the pop-up's objects, read when the step runs,
// if the pop-up is still there.
std::function<void()> SetActiveStep(const Ref<FeedbackPopup>& self,
                                    Ref<GameObject> FeedbackPopup::*object, bool active) {
    // Capturing the pointer to member is what delays the reading; capturing the Ref itself would
    // fix the object when the sequence is built.
    return [self, object, active] {
        if (self) {
            SetActive(self.get()->*object, active);
        }
    };
}

}  // namespace

void FeedbackPopup::Awake() {
    if (!instance) {
        instance = Ref<FeedbackPopup>(this);
    }
}

void FeedbackPopup::PopIn(const Ref<GameObject>& obj, const Vector3& start, const Vector3& target) {
    popupObject = obj;
    flightTarget = target;
    if (obj) {
        obj->transform()->SetLocalScale(startScale);
        obj->transform()->SetPosition(start);
        // Hidden during the wait only; the sequence's first step shows it again. The coroutine
        // runs on the pop-up, not on obj, so this does not stop it.
        obj->SetActive(false);
    }
    StartCoroutine(PopInRoutine());
}

void FeedbackPopup::ShowAt(const Ref<GameObject>& obj, const Ref<GameObject>& companion,
                           const Ref<GameObject>& hidden) {
    popupObject = obj;
    companionObject = companion;
    hiddenObject = hidden;
    // Only the scale is reset here: unlike PopIn, the flight starts from wherever obj already
    // stands.
    if (obj) {
        obj->transform()->SetLocalScale(startScale);
    }
    // Without an editor or its target, editorTarget keeps its last value, which may come from an
    // earlier call.
    if (EditorState::instance && EditorState::instance->popupTarget) {
        editorTarget = EditorState::instance->popupTarget->position();
    }
    StartCoroutine(ShowAtRoutine());
}

void FeedbackPopup::PopOut(const Ref<GameObject>& obj, const Vector3& target) {
    popupObject = obj;
    flightTarget = target;
    StartCoroutine(PopOutRoutine());
}

void FeedbackPopup::StartEffect(const Ref<GameObject>& obj, const std::string& sceneName,
                                const Vector3& target) {
    popupObject = obj;
    flightTarget = target;
    StartCoroutine(EffectRoutine(sceneName));
}

Coroutine FeedbackPopup::PopInRoutine() {
    co_yield WaitForSeconds(delaySeconds);
    // Checked after the wait, not in PopIn, because the object can be destroyed in between.
    Ref<Transform> moved = MovedTransform(popupObject, "PopIn");
    if (!moved) {
        co_return;
    }
    Ref<FeedbackPopup> self(this);
    Sequence sequence = Sequence::Create();
    sequence.AppendCallback(SetActiveStep(self, &FeedbackPopup::popupObject, true));
    sequence.Join(Tweens::Move(moved, flightTarget, flightSeconds));
    sequence.Join(Tweens::Scale(moved, grownScale, flightSeconds));
    // Captures nothing, so the capture request does not depend on the pop-up or the object still
    // existing.
    sequence.OnComplete([] {
        if (SceneManager::GetActiveScene().name == FoundationMediaNames::captureSceneName) {
            Debug::Log(FoundationMediaNames::popInCaptureMessage);
            MakerBridge::StartCaptureThirdShot();
        }
    });
}

Coroutine FeedbackPopup::ShowAtRoutine() {
    co_yield WaitForSeconds(delaySeconds);
    Ref<Transform> moved = MovedTransform(popupObject, "ShowAt");
    if (!moved) {
        co_return;
    }
    Ref<FeedbackPopup> self(this);
    Sequence sequence = Sequence::Create();
    // One callback shows both objects and plays the sound, so they start together with the flight
    // that is joined to it.
    sequence.AppendCallback([self] {
        if (self) {
            SetActive(self->companionObject, true);
            SetActive(self->popupObject, true);
            self->PlayPopupSound();
        }
    });
    sequence.Join(Tweens::Move(moved, editorTarget, flightSeconds));
    sequence.Join(Tweens::Scale(moved, grownScale, flightSeconds));
    // Appended, not joined: these steps must follow the flight, or the objects would vanish as it
    // starts.
    sequence.AppendCallback(SetActiveStep(self, &FeedbackPopup::hiddenObject, false));
    sequence.AppendCallback(SetActiveStep(self, &FeedbackPopup::companionObject, false));
}

Coroutine FeedbackPopup::PopOutRoutine() {
    co_yield WaitForSeconds(delaySeconds);
    Ref<Transform> moved = MovedTransform(popupObject, "PopOut");
    if (!moved) {
        co_return;
    }
    Ref<FeedbackPopup> self(this);
    Sequence sequence = Sequence::Create();
    sequence.Append(Tweens::Move(moved, flightTarget, flightSeconds));
    sequence.Join(Tweens::Scale(moved, shrunkScale, flightSeconds));
    sequence.AppendCallback(SetActiveStep(self, &FeedbackPopup::popupObject, false));
}

// The name is taken by value because the coroutine outlives StartEffect's call; a reference could
// dangle after the first yield.
Coroutine FeedbackPopup::EffectRoutine(std::string sceneName) {
    co_yield WaitForSeconds(delaySeconds);
    Ref<Transform> moved = MovedTransform(popupObject, "StartEffect");
    if (!moved) {
        co_return;
    }
    Ref<FeedbackPopup> self(this);
    Sequence sequence = Sequence::Create();
    sequence.AppendCallback([self] {
        if (self) {
            self->PlayPopupSound();
        }
    });
    sequence.Join(Tweens::Move(moved, flightTarget, flightSeconds));
    sequence.Join(Tweens::Scale(moved, shrunkScale, flightSeconds));
    sequence.AppendCallback(SetActiveStep(self, &FeedbackPopup::popupObject, false));
    // Comes last so that the flight is seen to its end before the scene changes. It holds its own
    // copy of the name, since the coroutine has finished by the time this runs.
    sequence.AppendCallback([sceneName] { SceneManager::LoadScene(sceneName); });
}

void FeedbackPopup::PlayPopupSound() {
    // A scene without a sound manager only loses the sound; the calling sequence goes on.
    if (!SoundManager::instance) {
        Debug::LogWarning("FeedbackPopup: no sound manager in this scene for the pop-up sound");
        return;
    }
    SoundManager::instance->PlayPopupSound();
}

}  // namespace blockbox
