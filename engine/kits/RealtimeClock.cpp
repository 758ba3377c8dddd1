#include "engine/kits/RealtimeClock.h"

namespace engine {

RealtimeClock::RealtimeClock() : start_(Clock::now()) {}

int64_t RealtimeClock::timestampNs() {
    Clock::time_point now = paused_ ? pausedAt_ : Clock::now();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_ - pausedTotal_)
        .count();
}

void RealtimeClock::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    if (paused) {
        pausedAt_ = Clock::now();
    } else {
        pausedTotal_ += Clock::now() - pausedAt_;
    }
    paused_ = paused;
}

}  // namespace engine
