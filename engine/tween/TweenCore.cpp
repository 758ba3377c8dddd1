/*
 * Turns a time into a loop index and a fraction, eases it and hands it to the derived class's
 * Apply, firing callbacks around it. Standalone tweens arrive through Advance, which keeps their
 * clock; tweens in a sequence are sent straight to GotoTime. The first arrival at time 0 or later
 * captures the start values. Reaching the end kills a standalone tween, but a nested one stays
 * usable so its sequence can play it again or backwards.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

namespace engine::detail {
namespace {

// Frame times add up in float steps (1/60 is not exact); a time this close to a loop
// boundary or the end counts as on it, so a 0.5 s tween ends on frame 30 at 60 fps.
constexpr double kSnap = 1e-6;

}  // namespace

// The default ease is copied at construction, so changing it later leaves existing tweens alone.
TweenCore::TweenCore() : ease(Tweens::defaultEase) {}

TweenCore::~TweenCore() = default;

void TweenCore::SetTarget(const Ref<Object>& object) {
    target_ = object;
    // Tells a tween that never had a target, which counts as alive, from one whose target has
    // died.
    hasTarget_ = object != nullptr;
}

bool TweenCore::TargetIs(const Object* object) const {
    const Object* mine = target_.get();
    if (!mine || !object) {
        return false;
    }
    if (mine == object) {
        return true;
    }
    // A game object stands for its components too (its transform, its renderers).
    auto* component = dynamic_cast<const Component*>(mine);
    return component && component->gameObjectPtr() == object;
}

bool TweenCore::TargetAlive() const {
    return !hasTarget_ || target_.alive();
}

double TweenCore::span() const {
    if (infinite()) {
        return std::numeric_limits<double>::infinity();
    }
    // Negative durations count as 0 and a loop count of 0 as 1: 0.5 s with 3 loops gives 1.5 s.
    // The delay is not included.
    return static_cast<double>(std::max(duration, 0.0f)) * std::max(loops, 1);
}

float TweenCore::Eased(float progress) const {
    // The result is not clamped, so curves may overshoot 0..1.
    return customEase ? customEase(progress) : Easing::Evaluate(ease, progress);
}

void TweenCore::Call(const std::function<void()>& callback) const {
    if (!callback) {
        return;
    }
    try {
        callback();
    } catch (const std::exception& error) {
        const Object* owner = target_.get();
        std::string context = "tween callback";
        if (auto* component = dynamic_cast<const Component*>(owner)) {
            context += " on '" + component->gameObjectPtr()->name + "'";
        } else if (owner) {
            context += " on '" + owner->name + "'";
        }
        Debug::LogException(error.what(), context);
    }
}

void TweenCore::Advance(double seconds) {
    if (killed_) {
        return;
    }
    elapsed_ += seconds;
    // Time beyond the delay carries over: with delay 0.5 and 0.6 elapsed, playback begins at 0.1
    // instead of losing the rest of the frame.
    double time = elapsed_ - delay;
    if (time < 0.0 && !started_) {
        return;
    }
    GotoTime(time);
}

void TweenCore::ApplyAt(int loop, double fraction) {
    // Remembered so that completing an endless tween can finish the loop it is in.
    lastLoop_ = loop;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
        // Mirrored before easing, so the way back retraces the same curve: fraction 0.25 of loop 1
        // is shown as 0.75.
        fraction = 1.0 - fraction;
    }
    Apply(Eased(static_cast<float>(fraction)), loop);
}

void TweenCore::GotoTime(double time) {
    if (killed_) {
        return;
    }
    if (!TargetAlive()) {
        KillQuietly();
        return;
    }
    if (time < 0.0) {
        // Before the start (a sequence playing backwards): back to the start values.
        if (started_ && !atStart_) {
            ApplyAt(0, 0.0);
            // Later calls before the start then write nothing and leave the value to other tweens
            // on the same target.
            atStart_ = true;
            atEnd_ = false;
        }
        return;
    }
    if (!started_) {
        // Set before Capture and the callback, so a Kill from inside OnStart does not start the
        // tween a second time.
        started_ = true;
        Capture();
        Call(onStart);
        if (killed_) {
            return;
        }
    }
    double total = span();
    // An endless tween has an infinite total and never gets in here. Once at the end, repeated
    // calls return early, so a finished tween in a sequence does not overwrite what a later one is
    // doing.
    if (time >= total - kSnap) {
        if (atEnd_) {
            return;
        }
        time = total;
    }
    int loop = 0;
    // The end is shown as the last loop at 1, not as a further loop at 0. This also serves an
    // endless tween of zero duration, which stays at loop 0, fraction 1.
    double fraction = 1.0;
    int lastLoopIndex = std::max(loops, 1) - 1;
    if (time == total) {
        loop = lastLoopIndex;
    } else if (duration > 0.0f) {
        double loopsDone = time / duration;
        double nearest = std::round(loopsDone);
        // With a duration of 0.5, time 0.9999999 gives 1.9999998 loops. That is within the snap of
        // 2, so it shows loop 2 at 0 rather than loop 1 near its end.
        if (std::abs(loopsDone - nearest) * duration < kSnap) {
            loopsDone = nearest;
        }
        double whole = std::floor(loopsDone);
        // Converting a double that does not fit into an int is undefined, so a huge loop count is
        // capped.
        loop = whole > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                       : static_cast<int>(whole);
        fraction = loopsDone - whole;
    }
    // Both flags are set before applying, since a sequence's Apply runs callbacks that may
    // complete it from inside.
    atStart_ = false;
    atEnd_ = time == total;
    ApplyAt(loop, fraction);
    Call(onUpdate);
    if (atEnd_ && !completed_ && !killed_) {
        // Marked first, so a Complete called from OnComplete does not call it again.
        completed_ = true;
        Call(onComplete);
        if (!nested_) {
            KillQuietly();
        }
    }
}

// Goes through ApplyAt, so the values return without OnUpdate firing. The tween stays started: a
// replay keeps the captured start values and does not call OnStart again.
void TweenCore::ResetToStart() {
    if (started_ && !atStart_ && TargetAlive()) {
        ApplyAt(0, 0.0);
    }
    MarkAtStart();
}

void TweenCore::MarkAtStart() {
    atStart_ = true;
    atEnd_ = false;
    // Lets OnComplete fire again in the next loop of a restarting sequence.
    completed_ = false;
}

void TweenCore::Kill(bool complete) {
    // A callback run by the completion below may ask again.
    if (killed_ || killing_) {
        return;
    }
    killing_ = true;
    if (complete && TargetAlive()) {
        if (!started_) {
            started_ = true;
            Capture();
            Call(onStart);
        }
        // With an infinite span there is no end to go to. A Yoyo tween stopped in an odd loop
        // therefore finishes at its start value.
        if (infinite()) {
            // Endless: finish the loop it is in.
            ApplyAt(lastLoop_, 1.0);
            Call(onUpdate);
        } else {
            GotoTime(span());
        }
        // Covers the cases where GotoTime did not complete it: an endless tween, or one that was
        // already at its end.
        if (!completed_ && !killed_) {
            completed_ = true;
            Call(onComplete);
        }
    }
    KillQuietly();
}

// A plain tween holds no others; SequenceCore overrides this.
int TweenCore::KillNested(const Object*, bool) {
    return 0;
}

// Ends the tween without calling OnComplete or touching the values.
void TweenCore::KillQuietly() {
    killed_ = true;
    // Drop what the callbacks hold (handles, captured objects) now, not when the last
    // handle goes.
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    customEase = nullptr;
}

}  // namespace engine::detail
