/*
 * Turns one finger into a unit direction on two axes. OnPointerDown claims the finger, Update
 * reports its direction while it is held, and OnPointerUp frees the pad and reports zero. The axes
 * exist from OnEnable until OnDisable removes them.
 */
#include "game/figures/DragPad.h"

#include "engine/input/Input.h"
#include "game/figures/InputRegistry.h"

using engine::Vector2;

namespace blockbox {

void DragPad::OnEnable() {
    RegisterAxes(axisMode, horizontalName, verticalName);
}

void DragPad::Start() {
    padImage = GetComponent<engine::Image>();
    origin = transform()->position();
}

void DragPad::OnPointerDown(engine::PointerEventData& eventData) {
    if (tracking) {
        return;  // another finger holds the pad
    }
    tracking = true;
    pointerId = eventData.pointerId;
    lastTouch = eventData.position;
    // Style 0 keeps the pad position taken in Start as its origin.
    if (style != 0) {
        origin = engine::Vector3(eventData.position.x, eventData.position.y, 0.0f);
    }
}

void DragPad::Update() {
    if (!tracking || pointerId == -1) {
        return;
    }
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.fingerId != pointerId) {
            continue;
        }
        // A swipe measures from the previous touch position, so the origin must be moved before
        // lastTouch is overwritten.
        if (style == 2) {
            origin = engine::Vector3(lastTouch.x, lastTouch.y, 0.0f);
            lastTouch = touch.position;
        }
        const Vector2 d = (touch.position - Vector2(origin.x, origin.y)).normalized();
        Report(Vector2(d.x * gainX, d.y * gainY));
        return;
    }
}

void DragPad::OnPointerUp(engine::PointerEventData& eventData) {
    if (!tracking || eventData.pointerId != pointerId) {
        return;
    }
    tracking = false;
    pointerId = -1;
    Report(Vector2::zero());
}

void DragPad::Report(Vector2 v) {
    // Normalising again means the gains bend the direction but never lengthen it: (0.6, 0.8) with
    // gains 2 and 1 becomes (1.2, 0.8) and is reported as about (0.83, 0.55).
    v = v.magnitude() < 0.00001f ? Vector2::zero() : v.normalized();
    WriteAxes(v.x, v.y);
}

void DragPad::OnDisable() {
    for (const std::string& name : {horizontalName, verticalName}) {
        if (InputRegistry::HasAxis(name)) {
            InputRegistry::RemoveAxis(name);
        }
    }
}

}  // namespace blockbox
