#pragma once
// Writes a scripted run of random input over the whole screen: taps, one-finger drags,
// pinches and two-finger swipes, each followed by the frames it takes and a short random
// pause, then a quiet second and the checks that no lock is left and every piece still
// hangs under the board. The same seed gives the same script.
#include <string>

namespace soak {

struct SoakOptions {
    int events = 20000;
    unsigned seed = 1;
    int width = 1024;
    int height = 768;
    // Taps and drags never start on the walk button (10, height - 210, 84 x 84 pixels):
    // the walk keeps the building input locked until the child leaves it, which random
    // input need not do.
    float avoidX = 10.0f;
    float avoidTop = 210.0f;
    float avoidSize = 84.0f;
};

std::string SoakScript(const SoakOptions& options);

}  // namespace soak
