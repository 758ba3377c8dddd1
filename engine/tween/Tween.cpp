/*
 * Gives game code a weak handle to a TweenCore. Each setting or control call first asks Live for
 * the core and does nothing when it is gone or killed, so stale and empty handles need no checks
 * by callers. Setters write straight into the core's fields, which playback reads as it goes, and
 * return the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

// Waits for a tween without keeping it alive. A core that has been freed counts as over, just like
// a killed one.
class TweenCompletion final : public CustomYieldInstruction {
public:
    explicit TweenCompletion(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    bool keepWaiting() const override {
        auto core = core_.lock();
        return core && !core->killed();
    }

private:
    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace

// Returns an owning pointer, so the core cannot be freed while the caller is using it. A killed
// core may still exist, which is why expiry alone is not enough.
std::shared_ptr<detail::TweenCore> Tween::Live() const {
    auto core = core_.lock();
    return core && !core->killed() ? core : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Live()) {
        // The comparison also turns NaN into 0.
        core->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Live()) {
        core->ease = ease;
        // A custom curve takes priority during playback, so it has to be cleared for the named
        // ease to have any effect.
        core->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (auto core = Live()) {
        // The named ease stays stored, and passing an empty function goes back to it.
        core->customEase = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto core = Live()) {
        // A sequence needs to know how long its tweens take.
        if (count < 0 && core->nested()) {
            Debug::LogError("Tween.SetLoops: a tween in a sequence cannot loop forever");
            return *this;
        }
        // Stores -1 for any negative count and at least 1 otherwise: -5 becomes -1 and 0 becomes
        // 1.
        core->loops = count < 0 ? -1 : std::max(count, 1);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto core = Live()) {
        core->unscaled = unscaledTime;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto core = Live()) {
        core->relative = relative;
    }
    return *this;
}

Tween& Tween::SetTarget(const Ref<Object>& target) {
    if (auto core = Live()) {
        // Goes through the core's setter, which also records whether there is a target at all.
        core->SetTarget(target);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto core = Live()) {
        core->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto core = Live()) {
        core->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Live()) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto core = Live()) {
        core->Kill(complete);
    }
}

void Tween::Pause() {
    if (auto core = Live()) {
        // Changes only the flag; elapsed time and position stay as they are for Play to go on
        // from.
        core->paused = true;
    }
}

void Tween::Play() {
    if (auto core = Live()) {
        core->paused = false;
    }
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

// A tween still in its delay counts as playing.
bool Tween::IsPlaying() const {
    auto core = Live();
    return core && !core->paused;
}

float Tween::duration() const {
    auto core = Live();
    return core ? core->duration : 0.0f;
}

// An empty or finished handle gives an instruction that is over at once.
std::shared_ptr<CustomYieldInstruction> Tween::WaitForCompletion() const {
    return std::make_shared<TweenCompletion>(core_);
}

}  // namespace engine
