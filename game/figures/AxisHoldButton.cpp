/*
 * Enabling joins the axis already registered under the name or registers a new one, and the
 * pointer events then write to that state.
 */
#include "game/figures/AxisHoldButton.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/figures/InputRegistry.h"

namespace blockbox {

void AxisHoldButton::OnEnable() {
    if (InputRegistry::HasAxis(boundAxis)) {
        axisState = InputRegistry::FindAxis(boundAxis);
        return;
    }
    axisState = std::make_shared<InputAxisState>(boundAxis);
    InputRegistry::AddAxis(axisState);
}

void AxisHoldButton::OnDisable() {
    if (axisState) {
        axisState->Unregister();
    }
}

// A press event makes a single step: at speed 3 and 60 frames a second, the value moves by 0.05.
void AxisHoldButton::OnPointerDown(engine::PointerEventData&) {
    if (axisState) {
        axisState->SetValue(engine::Mathf::MoveTowards(axisState->value, targetValue,
                                                       speed * engine::Time::deltaTime()));
    }
}

void AxisHoldButton::OnPointerUp(engine::PointerEventData&) {
    if (axisState) {
        axisState->SetValue(0.0f);
    }
}

}  // namespace blockbox
