#pragma once
// Frame times from the steady wall clock, starting at zero; time spent paused is left
// out, so a paused recording continues without a gap.
#include <chrono>

#include "engine/kits/RecordingClock.h"

namespace engine {

class RealtimeClock : public RecordingClock {
public:
    RealtimeClock();
    int64_t timestampNs() override;

    bool paused() const { return paused_; }
    void SetPaused(bool paused);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    Clock::time_point pausedAt_;
    Clock::duration pausedTotal_{0};
    bool paused_ = false;
};

}  // namespace engine
