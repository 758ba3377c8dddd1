#pragma once
// Frame times at an exact frame rate: each read gives the next frame's time (or, without
// auto-tick, the same time until Tick()). For offline rendering and tests.
#include <cmath>

#include "engine/kits/RecordingClock.h"

namespace engine {

class FixedIntervalClock : public RecordingClock {
public:
    explicit FixedIntervalClock(double frameRate, bool autoTick = true)
        : intervalNs_(1e9 / frameRate), autoTick_(autoTick) {}

    int64_t timestampNs() override {
        int64_t time = std::llround(static_cast<double>(ticks_) * intervalNs_);
        if (autoTick_) {
            ++ticks_;
        }
        return time;
    }
    void Tick() { ++ticks_; }
    double intervalNs() const { return intervalNs_; }

private:
    double intervalNs_;
    bool autoTick_;
    int64_t ticks_ = 0;
};

}  // namespace engine
