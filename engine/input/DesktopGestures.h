#pragma once
// Two-finger gestures made from the mouse, so a desktop user can do what a touch screen
// user does (see README.md beside this file):
//   wheel      -> a pinch about the pointer: two touches 1.5 inches apart, each notch up
//                 spreads them by 10 %, each notch down closes them; they lift 0.25 s after
//                 the last notch;
//   right drag -> a two-finger swipe: two touches an inch apart, side by side, that follow
//                 the pointer together and lift with the button.
// Neither starts while another touch is down. The touches do not move the mouse.
#include "engine/math/Vector2.h"

namespace engine {

class InputState;

class DesktopGestures {
public:
    static inline bool wheelPinchEnabled = true;
    static inline bool rightDragSwipeEnabled = true;

    static constexpr float kPinchStartInches = 1.5f;
    static constexpr float kPinchStepPerNotch = 1.1f;
    static constexpr float kPinchMinInches = 0.2f;
    static constexpr float kPinchIdleSeconds = 0.25f;
    static constexpr float kSwipeSpacingInches = 1.0f;

    // The input state calls these as it applies mouse events.
    void OnRightButton(InputState& state, bool down, Vector2 pointer);
    void OnMouseMove(InputState& state, Vector2 pointer);
    void OnScroll(InputState& state, float notches, Vector2 pointer);
    // After the frame's events: lifts a pinch whose wheel has gone quiet.
    void EndFrame(InputState& state);
    void Reset();

    bool pinching() const { return pinch_[0] >= 0; }
    bool swiping() const { return swipe_[0] >= 0; }

private:
    void MovePinch(InputState& state);

    int pinch_[2] = {-1, -1};
    Vector2 pinchCenter_;
    float pinchDistance_ = 0.0f;
    double lastNotch_ = 0.0;

    int swipe_[2] = {-1, -1};
    Vector2 swipeOffset_;
};

}  // namespace engine
