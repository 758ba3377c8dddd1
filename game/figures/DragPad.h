#pragma once
// A touch pad that reports the direction a finger moves in (absolute from the pad's
// centre, relative to where the finger came down, or swipe by swipe) on its axes. It
// follows the finger that pressed it, by id, and ignores every other finger.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/figures/AxisPairControl.h"
#include "game/figures/FigureNames.h"

namespace blockbox {

class DragPad : public engine::Behaviour,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public AxisPairControl {
public:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    int axisMode = 0;
    // 0 absolute, 1 relative, 2 swipe.
    int style = 0;
    std::string horizontalName = FigureNames::horizontalInputName;
    std::string verticalName = FigureNames::verticalInputName;
    float gainX = 1.0f;
    float gainY = 1.0f;
    bool tracking = false;
    int pointerId = -1;
    engine::Vector2 lastTouch;
    engine::Vector3 origin;
    engine::Ref<engine::Image> padImage;

private:
    void Report(engine::Vector2 v);
};

}  // namespace blockbox
