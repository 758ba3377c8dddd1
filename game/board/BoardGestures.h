#pragma once
// The arithmetic of the board camera's gestures, kept apart from the input so it can be
// checked on its own: the pinch step of two touches, the clamped zoom step and the drag
// turn. Every result is finite whatever the touches report: a finger whose frame time is
// not positive counts as resting, a screen without width or density moves nothing.
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace blockbox {

struct PinchReading {
    // Change of the finger span in inches this frame (positive: fingers apart).
    float pinchDelta = 0.0f;
    // Pixels per second of each finger.
    float fingerSpeedA = 0.0f;
    float fingerSpeedB = 0.0f;
    // Degrees between the two fingers' movements (0 when either rests).
    float angle = 0.0f;
    // Orthographic size change the pinch asks for.
    float step = 0.0f;
};

class BoardGestures {
public:
    BoardGestures() = delete;

    // The camera size never goes below this.
    static constexpr float minZoom = 2.0f;
    // Fingers must move apart or together at more than this angle to pinch.
    static constexpr float pinchAngle = 100.0f;

    // The reading of two moving touches on a screen `screenWidth` pixels wide at `dpi`.
    static PinchReading ReadPinch(const engine::Touch& a, const engine::Touch& b,
                                  float screenWidth, float dpi);
    // The size change a reading asks for: -step (fingers apart, zoom in), +step (together,
    // zoom out) or 0 when a finger rests (not above `minFingerSpeed`) or the fingers move
    // the same way.
    static float PinchZoomChange(const PinchReading& reading, float minFingerSpeed);
    // clamp(size, minZoom, cap); a non-finite size keeps `current`.
    static float ClampZoom(float size, float cap, float current);
    // Pixels per second; 0 when the frame time is not positive or the result not finite.
    static float FingerSpeed(const engine::Vector2& delta, float deltaTime);
    // Degrees the board turns for a horizontal drag of `dx` pixels (a full width: -360).
    static float DragTurnStep(float dx, float screenWidth);
};

}  // namespace blockbox
