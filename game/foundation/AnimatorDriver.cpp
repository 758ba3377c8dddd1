/*
 * Turns a change of logical state into a transition bool on the animator. SetState picks an
 * EnterState method, which reads the animation now playing on layer 0, clears the old bools and
 * sets the one leading from there to its own animation: A for state 0, C for state 1, B for state
 * 2. Update separately moves the animator out of its entry animation. All of them get the animator
 * through Resolve, so none may keep the pointer between calls.
 */
#include "game/foundation/AnimatorDriver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {
namespace {

using W = WidgetNames;

// The state's name or its full path, whichever the controller reports.
bool IsIn(const engine::AnimatorStateInfo& info, const char* stateName) {
    return info.IsName(stateName);
}

}  // namespace

engine::Animator* AnimatorDriver::Resolve() {
    // Components keep their order, so the object's first animator stays the one a lookup
    // finds until it is destroyed. The owner check catches a copy made from another figure.
    if (!ownAnimator_ || ownAnimator_->gameObjectPtr() != gameObjectPtr()) {
        ownAnimator_ = gameObject()->GetComponent(W::animatorTypeName).As<engine::Animator>();
    }
    // The cached own animator is kept apart from this public field, which may hold the override;
    // that way an override is never mistaken for the object's own.
    animator = ownAnimator_ ? ownAnimator_ : animatorOverride;
    return animator.get();
}

engine::Animator& AnimatorDriver::RequireAnimator() {
    engine::Animator* found = Resolve();
    if (!found) {
        throw engine::NullReferenceException("AnimatorDriver on '" + gameObject()->name +
                                             "' has no Animator and no animatorOverride");
    }
    return *found;
}

void AnimatorDriver::Update() {
    engine::Animator* target = Resolve();
    if (!target) {
        return;
    }
    if (IsIn(target->GetCurrentAnimatorStateInfo(0), W::animStateEntry)) {
        target->SetBool(W::animLeaveEntry, true);
    }
}

void AnimatorDriver::ResetState() {
    // Since state is now 2, a SetState(2) that follows returns early and leaves the animator
    // alone.
    state = 2;
}

void AnimatorDriver::SetState(int n) {
    if (n == state) {
        return;
    }
    switch (n) {
        case 1:
            EnterState1();
            break;
        case 0:
            EnterState0();
            break;
        case 2:
            EnterState2();
            break;
        default:
            break;
    }
    // Stored only after the enter method returns: if that throws for want of an animator, state
    // keeps its old value and the same call can be tried again. An unknown value is stored too, so
    // going from 1 to 7 and back to 1 enters state 1 a second time.
    state = n;
}

// A bool left over from an earlier change could pull the graph on to another animation, so all six
// are cleared before one is set.
void AnimatorDriver::ClearTransitions(engine::Animator& target) {
    for (const char* name :
         {W::animAToC, W::animCToA, W::animAToB, W::animBToA, W::animCToB, W::animBToC}) {
        target.SetBool(name, false);
    }
}

void AnimatorDriver::EnterState1() {
    engine::Animator& target = RequireAnimator();
    const engine::AnimatorStateInfo info = target.GetCurrentAnimatorStateInfo(0);
    // Clears the bools whatever is playing, while the other two enter methods do so only when they
    // have a transition to set. From C or the entry animation no bool is set and no sound plays.
    ClearTransitions(target);
    if (IsIn(info, W::animStateA)) {
        target.SetBool(W::animAToC, true);
        PlayStateSound();
    } else if (IsIn(info, W::animStateB)) {
        target.SetBool(W::animBToC, true);
        PlayStateSound();
    }
}

void AnimatorDriver::EnterState0() {
    engine::Animator& target = RequireAnimator();
    const engine::AnimatorStateInfo info = target.GetCurrentAnimatorStateInfo(0);
    // From A there is nothing to do, as that is already this state's animation.
    if (IsIn(info, W::animStateC)) {
        ClearTransitions(target);
        target.SetBool(W::animCToA, true);
    } else if (IsIn(info, W::animStateB)) {
        ClearTransitions(target);
        target.SetBool(W::animBToA, true);
    }
}

void AnimatorDriver::EnterState2() {
    engine::Animator& target = RequireAnimator();
    const engine::AnimatorStateInfo info = target.GetCurrentAnimatorStateInfo(0);
    if (IsIn(info, W::animStateA)) {
        ClearTransitions(target);
        target.SetBool(W::animAToB, true);
    } else if (IsIn(info, W::animStateC)) {
        ClearTransitions(target);
        target.SetBool(W::animCToB, true);
    }
}

void AnimatorDriver::SetAnimatorSpeed(float speed) {
    RequireAnimator().speed = speed;
}

void AnimatorDriver::PlayStateSound() {
    // Needs an AudioSource on the same object, as the result is used without a check.
    GetComponent<engine::AudioSource>()->PlayOneShot(stateSound);
}

}  // namespace blockbox
