/*
 * Makes animation A swing back and forth by watching its normalized time, where 0 is the start and
 * 1 the end. Update handles the forward run and its turn at the end; RestartForward handles the
 * turn at the start and the way out of the entry animation. Both look the animator up afresh on
 * each call.
 */
#include "game/foundation/AnimatorPlayback.h"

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

engine::Animator* AnimatorPlayback::Resolve() {
    animator = gameObject()->GetComponent(W::animatorTypeName).As<engine::Animator>();
    return animator.get();
}

void AnimatorPlayback::Update() {
    engine::Animator* target = Resolve();
    if (!target) {
        return;
    }
    const engine::AnimatorStateInfo info = target->GetCurrentAnimatorStateInfo(0);
    if (!IsIn(info, W::animStateA)) {
        RestartForward();
        return;
    }
    // Stays true during the whole run back, since it clears only below 0.
    if (info.normalizedTime > 1.0f) {
        playedThrough = true;
    }
    if (info.normalizedTime < 0.0f) {
        playedThrough = false;
    }
    if (info.normalizedTime > 2.0f) {
        // Negative speed with a start at 1 runs A from its end toward 0; the time falling below 0
        // is what later triggers the forward restart.
        target->speed = -1.0f;
        target->Play(W::animStateA, -1, 1.0f);
    }
    RestartForward();
}

void AnimatorPlayback::RestartForward() {
    engine::Animator* target = Resolve();
    if (!target) {
        return;
    }
    const engine::AnimatorStateInfo info = target->GetCurrentAnimatorStateInfo(0);
    // Lowered on each call and raised again only while the entry animation plays, so it does not
    // stay set afterwards.
    target->SetBool(W::animLeaveEntry, false);
    if (IsIn(info, W::animStateEntry)) {
        target->SetBool(W::animLeaveEntry, true);
    }
    if (IsIn(info, W::animStateA) && info.normalizedTime < 0.0f) {
        target->speed = 1.0f;
        target->Play(W::animStateA, -1, 0.0f);
    }
}

}  // namespace blockbox
