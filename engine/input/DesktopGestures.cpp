/*
 * Turns right-button drags and wheel notches into pairs of synthetic touches applied to
 * InputState. A drag becomes two fingers moving side by side, and scrolling becomes two fingers
 * spreading or closing around a fixed point. The ids returned by the TouchDown events address the
 * later moves and releases, and go back to -1 when a gesture ends. Neither gesture starts while
 * the other runs.
 */
#include "engine/input/DesktopGestures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

float Inches(float inches) {
    return inches * Screen::dpi();
}

InputEvent GestureTouch(InputEvent::Kind kind, int id, Vector2 position) {
    return InputEvent::Touch(kind, id, position, TouchSource::DesktopGesture);
}

// No finger (or left mouse button, which is one) is down.
bool Idle(const InputState& state) {
    return state.ActiveTouchCount(TouchSource::DesktopGesture) == 0;
}

}  // namespace

void DesktopGestures::OnRightButton(InputState& state, bool down, Vector2 pointer) {
    // Release comes before the enabled check, so a swipe already under way is still lifted if the
    // setting is turned off mid-drag.
    if (!down) {
        if (swiping()) {
            state.Apply(GestureTouch(InputEvent::Kind::TouchUp, swipe_[0], pointer - swipeOffset_));
            state.Apply(GestureTouch(InputEvent::Kind::TouchUp, swipe_[1], pointer + swipeOffset_));
            swipe_[0] = swipe_[1] = -1;
        }
        return;
    }
    if (!rightDragSwipeEnabled || swiping() || pinching() || !Idle(state)) {
        return;
    }
    // Half the spacing goes to each side of the pointer, and the offset stays fixed until release.
    swipeOffset_ = Vector2(Inches(kSwipeSpacingInches) * 0.5f, 0.0f);
    swipe_[0] = state.Apply(
        GestureTouch(InputEvent::Kind::TouchDown, InputEvent::kAutoId, pointer - swipeOffset_));
    swipe_[1] = state.Apply(
        GestureTouch(InputEvent::Kind::TouchDown, InputEvent::kAutoId, pointer + swipeOffset_));
}

void DesktopGestures::OnMouseMove(InputState& state, Vector2 pointer) {
    if (!swiping()) {
        return;
    }
    state.Apply(GestureTouch(InputEvent::Kind::TouchMove, swipe_[0], pointer - swipeOffset_));
    state.Apply(GestureTouch(InputEvent::Kind::TouchMove, swipe_[1], pointer + swipeOffset_));
}

void DesktopGestures::OnScroll(InputState& state, float notches, Vector2 pointer) {
    if (!wheelPinchEnabled || notches == 0.0f || swiping()) {
        return;
    }
    if (!pinching()) {
        if (!Idle(state)) {
            return;
        }
        // The centre is taken from the first notch only; later pointer positions don't shift the
        // pinch.
        pinchCenter_ = pointer;
        pinchDistance_ = Inches(kPinchStartInches);
        Vector2 half(pinchDistance_ * 0.5f, 0.0f);
        pinch_[0] = state.Apply(
            GestureTouch(InputEvent::Kind::TouchDown, InputEvent::kAutoId, pinchCenter_ - half));
        pinch_[1] = state.Apply(
            GestureTouch(InputEvent::Kind::TouchDown, InputEvent::kAutoId, pinchCenter_ + half));
    }
    lastNotch_ = state.clock();
    // Notches scale the distance by a power, so 2 then -2 returns to the starting distance unless
    // the minimum was reached.
    pinchDistance_ =
        std::max(pinchDistance_ * std::pow(kPinchStepPerNotch, notches), Inches(kPinchMinInches));
    MovePinch(state);
}

void DesktopGestures::MovePinch(InputState& state) {
    Vector2 half(pinchDistance_ * 0.5f, 0.0f);
    state.Apply(GestureTouch(InputEvent::Kind::TouchMove, pinch_[0], pinchCenter_ - half));
    state.Apply(GestureTouch(InputEvent::Kind::TouchMove, pinch_[1], pinchCenter_ + half));
}

// A wheel has no release event, so the pinch ends once no notch has come for kPinchIdleSeconds.
// The small tolerance lets a wait that rounding left just short still count.
void DesktopGestures::EndFrame(InputState& state) {
    if (!pinching() || state.clock() - lastNotch_ < kPinchIdleSeconds - 1e-6) {
        return;
    }
    Vector2 half(pinchDistance_ * 0.5f, 0.0f);
    state.Apply(GestureTouch(InputEvent::Kind::TouchUp, pinch_[0], pinchCenter_ - half));
    state.Apply(GestureTouch(InputEvent::Kind::TouchUp, pinch_[1], pinchCenter_ + half));
    pinch_[0] = pinch_[1] = -1;
}

// Only forgets the ids; no TouchUp is sent to InputState.
void DesktopGestures::Reset() {
    pinch_[0] = pinch_[1] = -1;
    swipe_[0] = swipe_[1] = -1;
}

}  // namespace engine
