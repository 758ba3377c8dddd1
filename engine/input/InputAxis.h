#pragma once
// One entry of the named axes and buttons table (see InputAxes).
#include <string>

namespace engine {

enum class AxisType { KeyOrMouseButton, MouseMovement, JoystickAxis };

struct InputAxis {
    std::string name;
    std::string descriptiveName;
    // Key names as KeyCodeFromName reads them ("left", "a", "mouse 0"); empty for none.
    std::string negativeButton;
    std::string positiveButton;
    std::string altNegativeButton;
    std::string altPositiveButton;
    // Units per second the value falls back to 0 when no button is held.
    float gravity = 3.0f;
    // Values closer to 0 than this read as 0.
    float dead = 0.001f;
    // Units per second toward the target for buttons; a multiplier for mouse movement.
    float sensitivity = 3.0f;
    // Pressing the opposite direction jumps to 0 first instead of sliding through it.
    bool snap = false;
    bool invert = false;
    AxisType type = AxisType::KeyOrMouseButton;
    // For mouse movement: 0 = x, 1 = y, 2 = scroll wheel. Joystick axes read 0 here.
    int axis = 0;
};

}  // namespace engine
