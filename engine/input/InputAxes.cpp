/*
 * Keeps the table of named axes and turns held keys and mouse movement into axis values and button
 * answers. Add compiles an InputAxis into an AxisEntry with its key names already resolved, and
 * lookups scan the table by name, since several entries may share one. Button axes carry a
 * smoothed value that Update moves once per frame and Value reads, while mouse axes and raw
 * readings are worked out from Input on the spot. Update therefore has to run after the frame's
 * key changes are in the state, or the smoothed values lag behind the keys.
 */
#include "engine/input/InputAxes.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct AxisEntry {
    InputAxis config;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    float value = 0.0f;  // smoothed, before dead zone and inversion
};

// An empty name is a legal "no key" and gives None, whereas a name that KeyCodeFromName does not
// know throws. The two cases must be told apart before the lookup, because both would end as None.
KeyCode ParseKey(const std::string& axisName, const std::string& keyName) {
    if (keyName.empty()) {
        return KeyCode::None;
    }
    KeyCode key = KeyCodeFromName(keyName);
    if (key == KeyCode::None) {
        throw std::invalid_argument("Input axis " + axisName + " names an unknown key: " + keyName);
    }
    return key;
}

// Names come in as strings and are moved in (assigning from char pointers trips a false
// -Wrestrict warning in GCC 12 at -O3).
InputAxis Buttons(std::string name, std::string positive, std::string altPositive = "") {
    InputAxis axis;
    axis.name = std::move(name);
    axis.positiveButton = std::move(positive);
    axis.altPositiveButton = std::move(altPositive);
    // At 1000 units per second one frame of 1/60 s allows a step of about 16.7, far more than the
    // distance from 0 to 1, so these entries reach their target at once instead of easing.
    axis.gravity = 1000.0f;
    axis.sensitivity = 1000.0f;
    return axis;
}

InputAxis KeyAxis(std::string name, std::string negative, std::string positive,
                  std::string altNegative, std::string altPositive) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.negativeButton = std::move(negative);
    axis.positiveButton = std::move(positive);
    axis.altNegativeButton = std::move(altNegative);
    axis.altPositiveButton = std::move(altPositive);
    // Three units per second takes the value from 0 to 1, or back, in about a third of a second.
    axis.gravity = 3.0f;
    axis.sensitivity = 3.0f;
    axis.snap = true;
    return axis;
}

InputAxis MouseAxis(std::string name, int which) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.type = AxisType::MouseMovement;
    axis.axis = which;
    axis.gravity = 0.0f;
    // No dead zone, so even the smallest movement gets through. With the sensitivity below, 10
    // pixels in a frame read as 1.0; gravity plays no part, as Update skips mouse axes.
    axis.dead = 0.0f;
    axis.sensitivity = 0.1f;
    return axis;
}

std::vector<InputAxis> DefaultAxes() {
    return {
        KeyAxis("Horizontal", "left", "right", "a", "d"),
        KeyAxis("Vertical", "down", "up", "s", "w"),
        Buttons("Fire1", "left ctrl", "mouse 0"),
        Buttons("Fire2", "left alt", "mouse 1"),
        Buttons("Fire3", "left shift", "mouse 2"),
        Buttons("Jump", "space"),
        MouseAxis("Mouse X", 0),
        MouseAxis("Mouse Y", 1),
        MouseAxis("Mouse ScrollWheel", 2),
        Buttons("Submit", "return", "enter"),
        Buttons("Submit", "space"),
        Buttons("Cancel", "escape"),
    };
}

std::vector<AxisEntry>& Table();

// Resolves all four key names before anything is stored, so a bad name throws out of Add with the
// table unchanged, and the per-frame code compares key codes instead of strings.
AxisEntry Compile(const InputAxis& axis) {
    if (axis.name.empty()) {
        throw std::invalid_argument("Input axis needs a name");
    }
    AxisEntry entry;
    entry.config = axis;
    entry.negative = ParseKey(axis.name, axis.negativeButton);
    entry.positive = ParseKey(axis.name, axis.positiveButton);
    entry.altNegative = ParseKey(axis.name, axis.altNegativeButton);
    entry.altPositive = ParseKey(axis.name, axis.altPositiveButton);
    return entry;
}

std::vector<AxisEntry>& Table() {
    // Built on first use. The entries are pushed into a local vector rather than through Add,
    // because Add calls Table() and would re-enter this static while it is still being
    // initialised.
    static std::vector<AxisEntry> table = [] {
        std::vector<AxisEntry> entries;
        for (const InputAxis& axis : DefaultAxes()) {
            entries.push_back(Compile(axis));
        }
        return entries;
    }();
    return table;
}

bool Held(KeyCode key) {
    return key != KeyCode::None && Input::GetKey(key);
}

// -1, 0 or 1 from the buttons held now.
float ButtonTarget(const AxisEntry& entry) {
    // Opposite buttons cancel out: "left" and "d" held together give 0, which Update treats like
    // no button at all. A main and an alternative button for the same side still count as 1, not
    // 2.
    float target = 0.0f;
    if (Held(entry.positive) || Held(entry.altPositive)) {
        target += 1.0f;
    }
    if (Held(entry.negative) || Held(entry.altNegative)) {
        target -= 1.0f;
    }
    return target;
}

float MouseValue(const AxisEntry& entry) {
    switch (entry.config.axis) {
        case 0:
            return Input::mousePositionDelta().x * entry.config.sensitivity;
        case 1:
            return Input::mousePositionDelta().y * entry.config.sensitivity;
        case 2:
            return Input::mouseScrollDelta().y * entry.config.sensitivity;
        default:
            return 0.0f;
    }
}

// Raw skips the smoothing and the dead zone but not the inversion. Mouse axes give the same
// movement times sensitivity either way, apart from the dead zone.
float Reading(const AxisEntry& entry, bool raw) {
    float value = 0.0f;
    switch (entry.config.type) {
        case AxisType::KeyOrMouseButton:
            value = raw ? ButtonTarget(entry) : entry.value;
            break;
        case AxisType::MouseMovement:
            value = MouseValue(entry);
            break;
        case AxisType::JoystickAxis:
            value = 0.0f;
            break;
    }
    if (!raw && std::fabs(value) < entry.config.dead) {
        value = 0.0f;
    }
    return entry.config.invert ? -value : value;
}

bool Matches(const AxisEntry& entry, std::string_view name) {
    return entry.config.name == name;
}

}  // namespace

void InputAxes::Add(const InputAxis& axis) {
    Table().push_back(Compile(axis));
}

bool InputAxes::Remove(std::string_view name) {
    return std::erase_if(Table(), [&](const AxisEntry& e) { return Matches(e, name); }) > 0;
}

bool InputAxes::Has(std::string_view name) {
    for (const AxisEntry& entry : Table()) {
        if (Matches(entry, name)) {
            return true;
        }
    }
    return false;
}

std::vector<InputAxis> InputAxes::entries() {
    std::vector<InputAxis> result;
    for (const AxisEntry& entry : Table()) {
        result.push_back(entry.config);
    }
    return result;
}

// Entries the game added are lost, and the default ones start again with a smoothed value of 0.
void InputAxes::ResetToDefaults() {
    Clear();
    for (const InputAxis& axis : DefaultAxes()) {
        Add(axis);
    }
}

void InputAxes::Clear() {
    Table().clear();
}

float InputAxes::Value(std::string_view name, bool raw) {
    bool found = false;
    float best = 0.0f;
    for (const AxisEntry& entry : Table()) {
        if (!Matches(entry, name)) {
            continue;
        }
        found = true;
        float value = Reading(entry, raw);
        // The comparison is strict, so on a tie such as 1 and -1 the entry added first wins. The
        // sign is kept: -0.8 beats 0.5.
        if (std::fabs(value) > std::fabs(best)) {
            best = value;
        }
    }
    // A separate flag is needed because 0 is also the ordinary reading of an axis at rest.
    if (!found) {
        throw std::invalid_argument("Input Axis " + std::string(name) + " is not setup.");
    }
    return best;
}

bool InputAxes::Button(std::string_view name, ButtonState state) {
    bool found = false;
    for (const AxisEntry& entry : Table()) {
        if (!Matches(entry, name)) {
            continue;
        }
        found = true;
        // Only the positive side counts as a button: asking for "Horizontal" while "left" is held
        // gives false. An entry without positive keys, such as "Mouse X", also gives false rather
        // than throwing, since the name was found.
        for (KeyCode key : {entry.positive, entry.altPositive}) {
            if (key == KeyCode::None) {
                continue;
            }
            bool hit = state == ButtonState::Held   ? Input::GetKey(key)
                       : state == ButtonState::Down ? Input::GetKeyDown(key)
                                                    : Input::GetKeyUp(key);
            if (hit) {
                return true;
            }
        }
    }
    if (!found) {
        throw std::invalid_argument("Input Button " + std::string(name) + " is not setup.");
    }
    return false;
}

void InputAxes::Update(float deltaSeconds) {
    for (AxisEntry& entry : Table()) {
        if (entry.config.type != AxisType::KeyOrMouseButton) {
            continue;
        }
        float target = ButtonTarget(entry);
        // With no side winning, the value falls back by gravity; with one held, it climbs by
        // sensitivity. MoveTowards stops at its target, so a long frame cannot overshoot.
        if (target == 0.0f) {
            entry.value =
                Mathf::MoveTowards(entry.value, 0.0f, entry.config.gravity * deltaSeconds);
            continue;
        }
        // A negative product means the value is still on the other side of 0. From 0.5 with target
        // -1, sensitivity 3 and a 0.1 s frame, snapping gives -0.3 at once, where sliding would
        // only reach 0.2.
        if (entry.config.snap && entry.value * target < 0.0f) {
            entry.value = 0.0f;
        }
        entry.value =
            Mathf::MoveTowards(entry.value, target, entry.config.sensitivity * deltaSeconds);
    }
}

void InputAxes::ResetValues() {
    for (AxisEntry& entry : Table()) {
        entry.value = 0.0f;
    }
}

}  // namespace engine
