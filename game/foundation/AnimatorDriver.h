#pragma once
// Drives a figure's Animator from one small logical state (0, 1 or 2) without the caller
// knowing the animator's graph: on each change it sets exactly one of six transition
// bools, chosen by the animation the animator is playing, so the graph (A, B and C joined
// pairwise by bool transitions) moves to the new state's animation. Entering state 1
// plays a one-shot sound. Names of states and parameters are in WidgetNames.
//
// Every call takes the object's own animator, else animatorOverride, so one added or
// removed at run time is picked up.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace blockbox {

class AnimatorDriver : public engine::Behaviour {
public:
    void Update() override;

    // state = 2, no animator call. Spawners call it right after making a figure.
    virtual void ResetState();
    // Nothing when n is the current state; otherwise enters n (0, 1 or 2; other values
    // enter nothing) and stores it.
    virtual void SetState(int n);
    virtual void EnterState1();
    virtual void EnterState0();
    virtual void EnterState2();
    void SetAnimatorSpeed(float speed);

    // ---- fields ----
    // The animator found by the last call.
    engine::Ref<engine::Animator> animator;
    int state = 2;
    // Used when the object carries no animator of its own.
    engine::Ref<engine::Animator> animatorOverride;
    // Played on entering state 1.
    engine::Ref<engine::AudioClip> stateSound;

private:
    // Looks the animator up; null when there is none.
    engine::Animator* Resolve();
    // The animator, or a NullReferenceException naming the object.
    engine::Animator& RequireAnimator();
    void ClearTransitions(engine::Animator& target);
    void PlayStateSound();

    // The object's own animator while it lives.
    engine::Ref<engine::Animator> ownAnimator_;
};

}  // namespace blockbox
