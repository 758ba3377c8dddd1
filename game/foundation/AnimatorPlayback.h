#pragma once
// Plays animation A forward and backward in turn (ping-pong) on the object's own Animator,
// using the same state and parameter names as AnimatorDriver.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

namespace blockbox {

class AnimatorPlayback : public engine::Behaviour {
public:
    // Past the end of A: playedThrough; past twice its length: plays A backward from its
    // end. Before its start: playedThrough is cleared.
    void Update() override;
    // Leaves the entry animation, and restarts A forward once it has run back before its
    // start. Runs after every Update, so the playback turns round on its own.
    void RestartForward();
    void LateUpdate() override { RestartForward(); }

    // ---- fields ----
    engine::Ref<engine::Animator> animator;
    // True once A has run past its end, false again once it has run back before its start.
    bool playedThrough = false;

private:
    engine::Animator* Resolve();
};

}  // namespace blockbox
