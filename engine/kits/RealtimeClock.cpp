/*
 * Measures time since construction minus finished pauses, and holds still while paused.
 */
#include "engine/kits/RealtimeClock.h"

#include <chrono>
#include <utility>

namespace engine {

RealtimeClock::RealtimeClock(TimeSource now) : now_(std::move(now)) {
    if (!now_) {
        now_ = [] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    // Read only after the default source is in place, since calling an empty std::function throws.
    start_ = now_();
}

int64_t RealtimeClock::timestampNs() {
    // Started at 100, paused at 300 and resumed at 500: the time stays 200 during the pause, and
    // at 600 it is 600 - 100 - 200 = 300.
    return (paused_ ? pausedAt_ : now_()) - start_ - pausedTotal_;
}

void RealtimeClock::SetPaused(bool paused) {
    // A repeated pause must not move `pausedAt_`, or the frozen time would jump.
    if (paused == paused_) {
        return;
    }
    if (paused) {
        pausedAt_ = now_();
    } else {
        pausedTotal_ += now_() - pausedAt_;
    }
    paused_ = paused;
}

}  // namespace engine
