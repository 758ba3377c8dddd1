#include "tests/e2e/SoakScript.h"

#include <cmath>
#include <random>
#include <sstream>

#include "engine/input/InputSimulator.h"
#include "game/foundation/WidgetNames.h"

namespace soak {

AvoidedButton WalkButton(int, int height) {
    return {10.0f, static_cast<float>(height) - 210.0f, 84.0f};
}

AvoidedButton SaveButton(int width, int height) {
    const float size = 0.07f * static_cast<float>(width);
    return {0.039f * static_cast<float>(width) - size * 0.5f,
            0.92f * static_cast<float>(height) - size * 0.5f, size};
}

std::string SoakScript(const SoakOptions& options) {
    std::mt19937 random(options.seed);
    std::uniform_real_distribution<float> x(0.0f, static_cast<float>(options.width - 1));
    std::uniform_real_distribution<float> y(0.0f, static_cast<float>(options.height - 1));
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> frames(2, 14);
    std::uniform_int_distribution<int> pause(0, 3);
    std::uniform_real_distribution<float> span(20.0f, static_cast<float>(options.height) * 0.8f);
    const AvoidedButton avoided[] = {WalkButton(options.width, options.height),
                                     SaveButton(options.width, options.height)};
    // A start point moved to the right of a button it falls on.
    auto startX = [&](float px, float py) {
        for (const AvoidedButton& b : avoided) {
            if (px >= b.x && px <= b.x + b.size && py >= b.y && py <= b.y + b.size) {
                px = b.x + b.size + 20.0f;
            }
        }
        return px;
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
            // The first finger presses what it lands on, as a tap would: it goes down half
            // the start distance left of the centre.
            busy = frames(random);
            float cx = x(random);
            const float cy = y(random), d0 = span(random), d1 = span(random);
            cx += startX(cx - d0 * 0.5f, cy) - (cx - d0 * 0.5f);
            script << "pinch " << cx << ' ' << cy << ' ' << d0 << ' ' << d1 << ' ' << busy << '\n';
        } else {
            // The first finger goes down half the fingers' spacing to the right of the path.
            busy = frames(random);
            float fx = x(random);
            const float fy = y(random);
            float tx = x(random);
            const float ty = y(random);
            const float length = std::hypot(tx - fx, ty - fy);
            const float half = engine::InputSimulator::kSwipeFingerSpacing * 0.5f;
            const float firstX = length > 0.0f ? fx + (ty - fy) / length * half : fx + half;
            const float firstY = length > 0.0f ? fy - (tx - fx) / length * half : fy;
            const float shift = startX(firstX, firstY) - firstX;
            fx += shift;
            tx += shift;
            script << "swipe2 " << fx << ' ' << fy << ' ' << tx << ' ' << ty << ' ' << busy << '\n';
        }
        script << "wait " << busy + 1 + pause(random) << '\n';
    }
    // Long enough for every attach, flight, glide home and zoom to end. A template panel
    // the last taps opened holds the input for its choice, as it should: its cancel closes
    // it, as a child would, before the checks.
    script << "wait 180\n"
           << "tap-if-shown " << blockbox::WidgetNames::templateChildNames[2] << '\n'
           << "wait 60\n"
           << "check input-unlocked\n"
           << "check pieces-on-board\n";
    return script.str();
}

}  // namespace soak
