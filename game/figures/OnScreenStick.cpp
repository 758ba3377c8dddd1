/*
 * Moves the knob with the drag and passes its offset, divided by range, to the axes. Start records
 * the rest position from which dragging, release and reporting are all measured.
 */
#include "game/figures/OnScreenStick.h"

#include <algorithm>

#include "engine/core/Transform.h"

using engine::Vector3;

namespace blockbox {

void OnScreenStick::OnEnable() {
    RegisterAxes(axisMode, horizontalName, verticalName);
}

void OnScreenStick::Start() {
    restPosition = transform()->position();
}

void OnScreenStick::OnDisable() {
    if (useHorizontal && horizontalState) {
        horizontalState->Unregister();
    }
    if (useVertical && verticalState) {
        verticalState->Unregister();
    }
}

void OnScreenStick::OnDrag(engine::PointerEventData& eventData) {
    Vector3 offset;
    if (useHorizontal) {
        // The cast drops the fraction: with range 100, a drag of 130.7 becomes 130, is clamped to
        // 100 and reports 1.
        const int dx = static_cast<int>(eventData.position.x - restPosition.x);
        offset.x = static_cast<float>(std::clamp(dx, -range, range));
    }
    // Each axis is clamped on its own, so the knob's reach is a square and a corner reports 1 on
    // both.
    if (useVertical) {
        const int dy = static_cast<int>(eventData.position.y - restPosition.y);
        offset.y = static_cast<float>(std::clamp(dy, -range, range));
    }
    transform()->SetPosition(restPosition + offset);
    Report(restPosition + offset);
}

void OnScreenStick::OnPointerUp(engine::PointerEventData&) {
    transform()->SetPosition(restPosition);
    Report(restPosition);
}

void OnScreenStick::Report(const Vector3& position) {
    const Vector3 d = (position - restPosition) / static_cast<float>(range);
    WriteAxes(d.x, d.y);
}

}  // namespace blockbox
