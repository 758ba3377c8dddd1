#pragma once
// A pen or stylus. None is ever attached here: current() is always null, so pen code paths
// fall back to touch.
#include "engine/math/Vector2.h"

namespace engine {

class Pen {
public:
    static Pen* current() { return nullptr; }

    Vector2 position;
    float pressure = 0.0f;
    bool tipPressed = false;
};

}  // namespace engine
