/*
 * Translates SDL events into InputEvents and queues them on an InputState, which applies them in
 * its next frame. Positions are converted on the way, from SDL's window units or 0 to 1 finger
 * coordinates with y down, to screen pixels with y up. Mouse events that SDL makes up from touches
 * are dropped, because InputState does its own mouse emulation from the finger events. Display
 * density is the exception to the queue: it goes straight to Screen when a window is shown or
 * changes display.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

// Screen pixels per window unit (they differ on high-density displays).
Vector2 WindowScale(Uint32 windowId) {
    // Without the video subsystem there is no window to ask, and the scale falls back to one.
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    int width = 0;
    int height = 0;
    if (window) {
        SDL_GetWindowSize(window, &width, &height);
    }
    // Also guards the divisions below against a window of zero size, as well as a window that was
    // not found.
    if (width <= 0 || height <= 0) {
        return Vector2::one();
    }
    // An 800 by 600 window on a 1600 by 1200 pixel screen gives (2, 2).
    return Vector2(static_cast<float>(Screen::width()) / static_cast<float>(width),
                   static_cast<float>(Screen::height()) / static_cast<float>(height));
}

// The display's density once the window shows (or moves to another display), so sizes in
// inches hold on phones and high-density screens. Drivers without a display (headless)
// or with an implausible answer leave the value as it was.
void ReadDisplayDpi(Uint32 windowId) {
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) {
        return;
    }
    const int display = SDL_GetWindowDisplayIndex(window);
    float diagonal = 0.0f;
    // SDL returns a negative index or a nonzero result on failure, and diagonal is not to be used
    // then.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) {
        return;
    }
    constexpr float kLowestDpi = 50.0f;
    constexpr float kHighestDpi = 1000.0f;
    if (diagonal >= kLowestDpi && diagonal <= kHighestDpi) {
        Screen::SetDpi(diagonal);
    }
}

// Flips y, because SDL counts down from the top edge. With a scale of 2 and a height of 1200, a
// window y of 10 becomes 1180.
Vector2 FromWindow(Uint32 windowId, float x, float y) {
    Vector2 scale = WindowScale(windowId);
    return Vector2(x * scale.x, static_cast<float>(Screen::height()) - y * scale.y);
}

// SDL numbers the middle button before the right one, while here right is 1 and middle is 2, so
// the values are mapped one by one. Other buttons give -1, and Translate ignores them.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// Finger ids are only meaningful within one touch device, so the device id is mixed in. The
// product is taken before the XOR: finger 5 gives 1000006 on device 1 and 2000003 on device 2.
std::int64_t FingerKey(SDL_TouchID device, SDL_FingerID finger) {
    return static_cast<std::int64_t>(device) * 1000003 ^ static_cast<std::int64_t>(finger);
}

// SDL reports finger positions as fractions of the window, so they multiply by the screen size and
// need no WindowScale. On a 1600 by 1200 screen, (0.25, 0.25) becomes (400, 900) after the y flip.
void QueueFinger(const SDL_TouchFingerEvent& finger, InputEvent::Kind kind, InputState& state) {
    InputEvent event;
    event.kind = kind;
    event.source = TouchSource::Device;
    event.deviceFinger = FingerKey(finger.touchId, finger.fingerId);
    event.position = Vector2(finger.x * static_cast<float>(Screen::width()),
                             (1.0f - finger.y) * static_cast<float>(Screen::height()));
    event.hasPosition = true;
    state.Queue(event);
}

// Text belongs to no channel in InputState, so it is never held back and joins inputString in
// arrival order.
void QueueText(const char* text, InputState& state) {
    InputEvent event;
    event.kind = InputEvent::Kind::Text;
    event.text = text;
    state.Queue(event);
}

}  // namespace

// May queue no event, one or two for a single SDL event; the order of the Queue calls is the order
// in which InputState meets them.
void SdlInput::Translate(const SDL_Event& event, InputState& state) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            // Uses the keycode, which follows the user's keyboard layout, not the physical
            // position of the key.
            KeyCode key = KeyFromSdl(event.key.keysym.sym);
            // SDL text input does not deliver these keys, so their control characters are queued
            // as text here. This is done on the press only.
            if (down && (key == KeyCode::Backspace || key == KeyCode::Return ||
                         key == KeyCode::KeypadEnter)) {
                QueueText(key == KeyCode::Backspace ? "\b" : "\n", state);  // repeats too
            }
            // Auto-repeat is text only: holding Backspace keeps adding '\b' but queues a single
            // key press.
            if (key != KeyCode::None && event.key.repeat == 0) {
                state.Queue(InputEvent::KeyChange(key, down));
            }
            break;
        }
        case SDL_TEXTINPUT:
            QueueText(event.text.text, state);
            break;
        case SDL_MOUSEMOTION: {
            // SDL also sends touches as mouse events under this id. Letting them through would
            // count a finger twice, once as a touch and once as a mouse.
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            InputEvent move = InputEvent::MouseMoveTo(
                FromWindow(event.motion.windowID, static_cast<float>(event.motion.x),
                           static_cast<float>(event.motion.y)));
            // SDL's relative motion is passed along because it can continue while the position
            // stands still, as in relative mouse mode. It needs the same scale as the position,
            // and y changes sign to point up.
            Vector2 scale = WindowScale(event.motion.windowID);
            move.delta = Vector2(static_cast<float>(event.motion.xrel) * scale.x,
                                 -static_cast<float>(event.motion.yrel) * scale.y);
            move.hasDelta = true;
            state.Queue(move);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ButtonFromSdl(event.button.button);
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
                break;
            }
            // The press counts where it happened, even without a motion event before it.
            state.Queue(InputEvent::MouseMoveTo(FromWindow(event.button.windowID,
                                                           static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y))));
            // Queued after the move, so the touch made from button 0 begins at the place of the
            // click.
            state.Queue(InputEvent::MouseButtonChange(button, event.type == SDL_MOUSEBUTTONDOWN));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // With a flipped wheel direction SDL reports the opposite sign, and this turns it
            // back. The precise values keep the fractions that smooth wheels and touchpads send.
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            state.Queue(InputEvent::ScrollBy(
                Vector2(event.wheel.preciseX * flip, event.wheel.preciseY * flip)));
            break;
        }
        case SDL_FINGERDOWN:
            QueueFinger(event.tfinger, InputEvent::Kind::TouchDown, state);
            break;
        case SDL_FINGERMOTION:
            QueueFinger(event.tfinger, InputEvent::Kind::TouchMove, state);
            break;
        case SDL_FINGERUP:
            QueueFinger(event.tfinger, InputEvent::Kind::TouchUp, state);
            break;
        case SDL_WINDOWEVENT:
            // A key let go while another window has focus may never be reported here, so
            // InputState is told to release what is held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InputEvent lost;
                lost.kind = InputEvent::Kind::FocusLost;
                state.Queue(lost);
            } else if (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                       event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                ReadDisplayDpi(event.window.windowID);
            }
            break;
        default:
            break;
    }
}

// Keys without a counterpart give None, for which Translate queues no key change.
KeyCode SdlInput::KeyFromSdl(SDL_Keycode key) {
    // Letters, digits and punctuation share their ASCII values.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        return static_cast<KeyCode>(key);
    }
    switch (key) {
        case SDLK_BACKSPACE:
        case SDLK_TAB:
        case SDLK_RETURN:
        case SDLK_ESCAPE:
        case SDLK_SPACE:
        case SDLK_QUOTE:
        case SDLK_COMMA:
        case SDLK_MINUS:
        case SDLK_PERIOD:
        case SDLK_SLASH:
        case SDLK_SEMICOLON:
        case SDLK_EQUALS:
        case SDLK_LEFTBRACKET:
        case SDLK_BACKSLASH:
        case SDLK_RIGHTBRACKET:
        case SDLK_BACKQUOTE:
        case SDLK_DELETE:
            return static_cast<KeyCode>(key);
        // From here on the values differ. SDL builds these codes from the scancode with a high bit
        // set, far beyond the key slots of InputState, so a plain cast would not work and each one
        // is mapped by name.
        case SDLK_CLEAR:
            return KeyCode::Clear;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_1:
            return KeyCode::Keypad1;
        case SDLK_KP_2:
            return KeyCode::Keypad2;
        case SDLK_KP_3:
            return KeyCode::Keypad3;
        case SDLK_KP_4:
            return KeyCode::Keypad4;
        case SDLK_KP_5:
            return KeyCode::Keypad5;
        case SDLK_KP_6:
            return KeyCode::Keypad6;
        case SDLK_KP_7:
            return KeyCode::Keypad7;
        case SDLK_KP_8:
            return KeyCode::Keypad8;
        case SDLK_KP_9:
            return KeyCode::Keypad9;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::KeypadEquals;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::Numlock;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK:
            return KeyCode::ScrollLock;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        default:
            break;
    }
    // F1 to F12 are consecutive in SDL, and the same is relied on in KeyCode: F5 is 4 past F1 on
    // both sides.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    return KeyCode::None;
}

}  // namespace engine
