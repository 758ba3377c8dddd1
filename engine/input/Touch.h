#pragma once
// One finger on the screen, as Input reports it for the current frame.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Stays the same for the touch's life; the lowest free number when it began.
    int fingerId = 0;
    // Pixels, origin at the bottom-left of the screen, y up.
    Vector2 position;
    // The position as the device gave it (no filtering is applied here, so equal to
    // position).
    Vector2 rawPosition;
    // Movement since the last frame.
    Vector2 deltaPosition;
    // Seconds since the touch last changed (began or moved); always above zero.
    float deltaTime = 0.0f;
    // 1 for a single tap, 2 for the second of a quick double tap, ...
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
};

}  // namespace engine
