#pragma once
// An on-screen button that drives a named axis: each press event moves the axis one step
// toward its target value, and letting go sets it back to exactly zero, so no walk is left
// over. Two buttons with targets 1 and -1 on one name share one state.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "game/figures/FigureNames.h"
#include "game/figures/InputAxisState.h"

namespace blockbox {

class AxisHoldButton : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    std::string boundAxis = FigureNames::horizontalInputName;
    float targetValue = 1.0f;
    float speed = 3.0f;
    std::shared_ptr<InputAxisState> axisState;
};

}  // namespace blockbox
