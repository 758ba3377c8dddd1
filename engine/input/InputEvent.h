#pragma once
// One raw input change, as the window, the scripting API and the desktop gestures queue
// it. The input state turns the events of a frame into that frame's readings.
#include <cstdint>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// Who made a touch. Only device and script touches move the mouse; mouse and desktop
// gesture touches are themselves made from the mouse.
enum class TouchSource { Device, Script, Mouse, DesktopGesture };

struct InputEvent {
    enum class Kind {
        Key,          // key, down
        MouseMove,    // position (pixels, y up); delta when the device reports relative motion
        MouseButton,  // button, down
        Scroll,       // delta (wheel notches, y up = away from the user)
        TouchDown,    // touchId (or kAutoId), position, source; deviceFinger for device touches
        TouchMove,    // touchId or deviceFinger, position
        TouchUp,      // touchId or deviceFinger; position when hasPosition
        TouchCancel,  // touchId or deviceFinger
        Text,         // text typed (UTF-8)
        FocusLost,    // every held key and button is released
    };
    // TouchDown with this id takes the lowest free finger id.
    static constexpr int kAutoId = -1;

    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    int button = 0;
    Vector2 position;
    Vector2 delta;
    bool hasDelta = false;
    bool hasPosition = false;
    int touchId = kAutoId;
    TouchSource source = TouchSource::Script;
    // For device touches: SDL's touch device and finger, folded into one key.
    std::int64_t deviceFinger = -1;
    std::string text;

    static InputEvent KeyChange(KeyCode key, bool down) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        e.down = down;
        return e;
    }
    static InputEvent MouseMoveTo(Vector2 position) {
        InputEvent e;
        e.kind = Kind::MouseMove;
        e.position = position;
        e.hasPosition = true;
        return e;
    }
    static InputEvent MouseButtonChange(int button, bool down) {
        InputEvent e;
        e.kind = Kind::MouseButton;
        e.button = button;
        e.down = down;
        return e;
    }
    static InputEvent ScrollBy(Vector2 delta) {
        InputEvent e;
        e.kind = Kind::Scroll;
        e.delta = delta;
        return e;
    }
    static InputEvent Touch(Kind kind, int id, Vector2 position, TouchSource source) {
        InputEvent e;
        e.kind = kind;
        e.touchId = id;
        e.position = position;
        e.hasPosition = kind != Kind::TouchCancel;
        e.source = source;
        return e;
    }
};

}  // namespace engine
