#include "tests/e2e/SoakScript.h"

#include <random>
#include <sstream>

namespace soak {

std::string SoakScript(const SoakOptions& options) {
    std::mt19937 random(options.seed);
    std::uniform_real_distribution<float> x(0.0f, static_cast<float>(options.width - 1));
    std::uniform_real_distribution<float> y(0.0f, static_cast<float>(options.height - 1));
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> frames(2, 14);
    std::uniform_int_distribution<int> pause(0, 3);
    std::uniform_real_distribution<float> span(20.0f, static_cast<float>(options.height) * 0.8f);
    // A start point moved to the right of the walk button when it falls on it.
    auto startX = [&](float px, float py) {
        const float bottom = static_cast<float>(options.height) - options.avoidTop;
        const bool inside = px >= options.avoidX && px <= options.avoidX + options.avoidSize &&
                            py >= bottom && py <= bottom + options.avoidSize;
        return inside ? options.avoidX + options.avoidSize + 20.0f : px;
    };
    std::ostringstream script;
    script << "# " << options.events << " random events, seed " << options.seed << '\n';
    for (int i = 0; i < options.events; ++i) {
        const int k = kind(random);
        int busy = 2;
        if (k < 40) {
            const float px = x(random), py = y(random);
            script << "tap " << startX(px, py) << ' ' << py << '\n';
        } else if (k < 65) {
            busy = frames(random);
            const float px = x(random), py = y(random);
            script << "drag " << startX(px, py) << ' ' << py << ' ' << x(random) << ' ' << y(random)
                   << ' ' << busy << '\n';
        } else if (k < 85) {
            busy = frames(random);
            script << "pinch " << x(random) << ' ' << y(random) << ' ' << span(random) << ' '
                   << span(random) << ' ' << busy << '\n';
        } else {
            busy = frames(random);
            script << "swipe2 " << x(random) << ' ' << y(random) << ' ' << x(random) << ' '
                   << y(random) << ' ' << busy << '\n';
        }
        script << "wait " << busy + 1 + pause(random) << '\n';
    }
    // Long enough for every attach, flight, glide home and zoom to end.
    script << "wait 180\n"
           << "check input-unlocked\n"
           << "check pieces-on-board\n";
    return script.str();
}

}  // namespace soak
