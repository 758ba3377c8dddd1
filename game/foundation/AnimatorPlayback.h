#pragma once
// Plays animation A forward and backward in turn (ping-pong) on the object's own Animator,
// using the same state and parameter names as AnimatorDriver.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

namespace blockbox {

class AnimatorPlayback : public engine::Behaviour {
public:
    // Past the end of A: playedThrough; past twice its length: plays A backward from its
    // end. Before its start: playedThrough is cleared. Then the forward restart, in the
    // same update: it must see the time the checks saw, or a restart in between would
    // hide the run back from them and playedThrough would never clear.
    void Update() override;
    // Leaves the entry animation, and restarts A forward once it has run back before its
    // start.
    void RestartForward();

    // ---- fields ----
    engine::Ref<engine::Animator> animator;
    // True once A has run past its end, false again once it has run back before its start.
    bool playedThrough = false;

private:
    engine::Animator* Resolve();
};

}  // namespace blockbox
