#pragma once
// Frame times from the steady wall clock, starting at zero; time spent paused is left
// out, so a paused recording continues without a gap.
#include <cstdint>
#include <functional>

#include "engine/kits/RecordingClock.h"

namespace engine {

class RealtimeClock : public RecordingClock {
public:
    // Nanoseconds since any fixed moment; the default reads the steady clock (tests pass
    // their own).
    using TimeSource = std::function<int64_t()>;

    explicit RealtimeClock(TimeSource now = {});
    int64_t timestampNs() override;

    bool paused() const { return paused_; }
    void SetPaused(bool paused);

private:
    TimeSource now_;
    int64_t start_ = 0;
    int64_t pausedAt_ = 0;
    int64_t pausedTotal_ = 0;
    bool paused_ = false;
};

}  // namespace engine
