#pragma once
// Scripted input for tests and the scripted runner. Every call is queued and happens in a
// later Input phase, in call order:
//   - instant calls (TouchDown, KeyDown, MouseMove, Scroll, ...) that follow each other
//     happen in the same frame;
//   - gestures take several frames, one step per frame, and the next call waits until the
//     gesture is over: Tap is down one frame, up the next; Drag(from, to, frames) is down
//     at `from`, then `frames` moves ending at `to`, then up (frames + 2 frames in all).
//     So a script can say "pinch ..., then wait 20".
// Positions are pixels, origin bottom-left, y up. Gesture fingers take the lowest free ids.
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputState;

class InputSimulator {
public:
    // Pixels between the two fingers of a two-finger swipe (across the swipe's direction).
    static constexpr float kSwipeFingerSpacing = 80.0f;

    static void Tap(Vector2 position);
    static void Drag(Vector2 from, Vector2 to, int frames);
    // Two fingers on a horizontal line through `center`, moving from `startDistance` apart
    // to `endDistance` apart.
    static void Pinch(Vector2 center, float startDistance, float endDistance, int frames);
    // Two fingers whose midpoint goes from `from` to `to`.
    static void TwoFingerSwipe(Vector2 from, Vector2 to, int frames);

    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId);
    static void TouchCancel(int fingerId);

    // Key codes Mouse0..Mouse6 press mouse buttons. A key that types a character adds it
    // to Input::inputString.
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down one frame, up the next. Throws std::invalid_argument for an unknown name.
    static void KeyPress(std::string_view keyName);
    static void KeyPress(KeyCode key);
    static void TypeText(std::string_view text);

    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down);
    // Wheel notches; y > 0 scrolls up (away from the user).
    static void Scroll(Vector2 delta);
    static void Scroll(float notches) { Scroll(Vector2(0.0f, notches)); }

    // Whether calls are still waiting to happen, and how many frames they need at least.
    static bool busy();
    static int pendingFrames();
    static void Clear();

    // Input phase side: runs this frame's step.
    static void Advance(InputState& state);
};

}  // namespace engine
