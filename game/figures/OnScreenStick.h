#pragma once
// An on-screen stick: its knob follows the finger up to `range` pixels from where it rests
// and reports the offset over the range on its axes; let go, it springs back and reports
// zero.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/figures/AxisPairControl.h"
#include "game/figures/FigureNames.h"

namespace blockbox {

class OnScreenStick : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler,
                      public AxisPairControl {
public:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData&) override {}

    int range = 100;
    // 0 both axes, 1 horizontal only, 2 vertical only.
    int axisMode = 0;
    std::string horizontalName = FigureNames::horizontalInputName;
    std::string verticalName = FigureNames::verticalInputName;
    engine::Vector3 restPosition;

private:
    void Report(const engine::Vector3& position);
};

}  // namespace blockbox
