#pragma once
// What the player does this frame: touches, mouse, keys, named axes and buttons, tilt.
// Readings change only in the Input phase (InputSystem::Install), from the events the window
// forwards (HandleSdlEvent) and the calls queued on InputSimulator.
//
// Touch and mouse stand in for each other: a left mouse press is one touch (the lowest free
// finger id, 0 when no finger is down); the first finger down moves the mouse and holds
// button 0 while no mouse press does (simulateMouseWithTouches). The wheel and a right
// drag make two-finger gestures (DesktopGestures).
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

union SDL_Event;

namespace engine {

class Input {
public:
    // ---- touches ----
    static int touchCount();
    // Throws std::out_of_range for an index not below touchCount().
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    // Touches are always available: from a touch screen, from the mouse, from scripts.
    static inline bool touchSupported = true;
    // When false, only the first touch is reported.
    static inline bool multiTouchEnabled = true;
    // Whether the first finger moves the mouse and holds button 0.
    static inline bool simulateMouseWithTouches = true;

    // ---- mouse ----
    // Pixels, origin at the bottom-left of the screen, y up; z is 0.
    static Vector3 mousePosition();
    // Movement this frame in pixels (relative motion while the cursor is locked).
    static Vector2 mousePositionDelta();
    // Wheel notches this frame; y > 0 is up (away from the user).
    static Vector2 mouseScrollDelta();
    static bool mousePresent() { return true; }
    // Buttons 0 (left), 1 (right), 2 (middle), up to 6; others read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // ---- keys ----
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name ("space", "left shift", "a"); an unknown name throws std::invalid_argument.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // Any key or mouse button held; any pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame; '\b' for a backspace, '\n' for return.
    static const std::string& inputString();

    // ---- named axes and buttons (InputAxes) ----
    // Unknown names throw std::invalid_argument ("Input Axis X is not setup.").
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);
    // Smoothed axes back to 0.
    static void ResetInputAxes();

    // ---- tilt ----
    // The accelerometer stand-in, in g: (0, 0, -1) lying flat. The keyboard tilts it:
    // J/L or keypad 4/6 tilt x toward -1/+1, K/I or keypad 2/8 tilt y toward -1/+1,
    // up to 45 degrees, easing in and back over about a third of a second.
    static Vector3 acceleration();

    // ---- feeding ----
    // The window forwards every SDL event here (main thread); it counts from the next
    // Input phase.
    static void HandleSdlEvent(const SDL_Event& event);
    // Every key released, touches gone, queued events and simulator calls dropped (tests).
    static void Reset();
};

}  // namespace engine
