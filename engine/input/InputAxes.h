#pragma once
// The table of named axes and buttons that Input::GetAxis and Input::GetButton read.
// Starts with the usual entries ("Horizontal", "Vertical", "Mouse X", "Mouse Y",
// "Mouse ScrollWheel", "Fire1".."Fire3", "Jump", "Submit", "Cancel"); the game adds its own
// at run time. Several entries may share a name: the axis reads the one furthest from 0,
// the button is held when any of them is.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAxis.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputAxes {
public:
    // Throws std::invalid_argument for an empty name or an unknown key name.
    static void Add(const InputAxis& axis);
    // Removes every entry of that name; false when there was none.
    static bool Remove(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<InputAxis> entries();
    static void ResetToDefaults();
    static void Clear();

    // Input side. Unknown names throw std::invalid_argument.
    static float Value(std::string_view name, bool raw);
    enum class ButtonState { Held, Down, Up };
    static bool Button(std::string_view name, ButtonState state);
    // Moves every smoothed value one frame on; from the Input phase.
    static void Update(float deltaSeconds);
    // Every smoothed value back to 0.
    static void ResetValues();
};

}  // namespace engine
