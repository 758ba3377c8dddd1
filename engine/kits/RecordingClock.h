#pragma once
// Where a recording's frame times come from.
#include <cstdint>

namespace engine {

class RecordingClock {
public:
    virtual ~RecordingClock() = default;
    // The time of the frame being committed now, in nanoseconds; never decreases.
    virtual int64_t timestampNs() = 0;
};

}  // namespace engine
