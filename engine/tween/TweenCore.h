#pragma once
// The shared state and timing of every tween; handles (Tween, Sequence) point at one.
// Engine side: game code uses the handles and the Tweens factory.
//
// Time: a standalone tween counts `elapsed` from creation; after `delay` it plays for
// duration * loops seconds. Inside a sequence the sequence says where it is (GotoTime).
// Start values are read when the tween starts (after its delay), so tweens chained in a
// sequence pick up where the previous one left the target.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease;
    std::function<float(float)> customEase;
    // Loop count; -1 repeats until killed.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // The object the tween belongs to: it dies with it, and KillAll finds it by it.
    void SetTarget(const Ref<Object>& object);
    const Ref<Object>& target() const { return target_; }
    bool TargetIs(const Object* object) const;

    // State.
    bool killed() const { return killed_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    // Owned by a sequence, which drives it.
    bool nested() const { return nested_; }
    void MarkNested() { nested_ = true; }
    bool infinite() const { return loops < 0; }
    // Seconds after the delay to the end of the last loop (infinity when endless).
    double span() const;
    // Delay included: how much of a sequence's timeline it takes.
    double placedSpan() const { return delay + span(); }

    // Standalone playback: moves the clock on by `seconds`.
    void Advance(double seconds);
    // Shows the tween at `time` seconds after its delay (negative: not yet started) and
    // fires its callbacks on the way.
    void GotoTime(double time);
    // Back to the state before it started playing (values at their start if it had),
    // so a restarting sequence can play it again.
    virtual void ResetToStart();
    // Ends it; with `complete`, first jumps to the end and calls OnComplete.
    virtual void Kill(bool complete);
    // Kills the tweens inside (sequences) that belong to `object`; returns how many.
    virtual int KillNested(const Object* object, bool complete);

protected:
    // Reads the start values.
    virtual void Capture() = 0;
    // Writes the values at eased progress `eased` of loop `loop` (counted from 0).
    virtual void Apply(float eased, int loop) = 0;
    virtual bool TargetAlive() const;
    // Runs a callback, logging what it throws with the target's name.
    void Call(const std::function<void()>& callback) const;
    void KillQuietly();
    // Forgets where it played to (not its start values): the next GotoTime plays anew.
    void MarkAtStart();

private:
    void ApplyAt(int loop, double fraction);
    float Eased(float progress) const;

    Ref<Object> target_;
    bool hasTarget_ = false;
    double elapsed_ = 0.0;
    int lastLoop_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool killing_ = false;
    bool nested_ = false;
    bool atStart_ = true;
    bool atEnd_ = false;
};

}  // namespace engine::detail
