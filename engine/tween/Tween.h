#pragma once
// A handle to a running tween. Copies are cheap and refer to the same tween; a handle
// does not keep a tween alive, and once the tween is over (completed or killed) every
// call through it does nothing, so holding a stale handle is harmless.
//
//   Tween pop = Tweens::Scale(icon->transform(), 1.2f, 0.3f)
//                   .SetEase(Ease::OutBack)
//                   .SetLoops(2, LoopType::Yoyo)
//                   .OnComplete([] { ... });
//   pop.Kill();
//
// Settings are read when the tween starts playing (after its delay), so set them right
// after making it. Callbacks run on the main thread inside the frame loop; an exception
// from one is logged and play goes on.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/coroutine/YieldInstructions.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}

    // Seconds before it starts (counted from when it was made, or from its place in a
    // sequence).
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // A custom curve from progress 0..1 to eased progress (0 at 0 and 1 at 1).
    Tween& SetEase(std::function<float(float)> curve);
    // `count` plays in all; -1 repeats until killed.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on unscaled time (not slowed or stopped by Time::timeScale).
    Tween& SetUpdate(bool unscaledTime);
    // The end value counts from the start value (a move by an offset).
    Tween& SetRelative(bool relative = true);
    // Ties the tween to an object: it dies silently with it, and Tweens::KillAll finds it.
    Tween& SetTarget(const Ref<Object>& target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Ends it now; with `complete`, jumps to the end first and calls OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end, calls OnComplete, ends.
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not yet over (completed or killed).
    bool IsActive() const;
    // Active and not paused (counting its delay).
    bool IsPlaying() const;
    // Seconds of one loop (a sequence's timeline).
    float duration() const;

    // For a routine: `co_yield tween.WaitForCompletion();` waits until it is over.
    std::shared_ptr<CustomYieldInstruction> WaitForCompletion() const;

    // Engine side.
    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

protected:
    // The tween while it is active, else null.
    std::shared_ptr<detail::TweenCore> Live() const;

    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace engine
