#include "game/figures/OnScreenStick.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/figures/InputRegistry.h"

using engine::Vector3;

namespace blockbox {

void OnScreenStick::OnEnable() {
    useHorizontal = axisMode == 0 || axisMode == 1;
    useVertical = axisMode == 0 || axisMode == 2;
    if (useHorizontal) {
        horizontalState = std::make_shared<InputAxisState>(horizontalName);
        InputRegistry::AddAxis(horizontalState);
    }
    if (useVertical) {
        verticalState = std::make_shared<InputAxisState>(verticalName);
        InputRegistry::AddAxis(verticalState);
    }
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
        const int dx = static_cast<int>(eventData.position.x - restPosition.x);
        offset.x = static_cast<float>(std::clamp(dx, -range, range));
    }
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
    if (useHorizontal && horizontalState) {
        horizontalState->SetValue(d.x);
    }
    if (useVertical && verticalState) {
        verticalState->SetValue(d.y);
    }
}

}  // namespace blockbox
