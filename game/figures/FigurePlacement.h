#pragma once
// What a walking figure saves with the level: whether it is on a ramp walk, and the ramp's
// two board-local ends. The level capture reads it, the rebuild hands it back through Setup
// before the figure's first frame.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class FigurePlacement : public engine::Behaviour {
public:
    // Restores a placement record: the figure starts with a ramp walk between the two
    // ends when `flag` is set. `rampBottom` is also where it stands (board-local).
    virtual void Setup(bool flag, const engine::Vector3& rampTop,
                       const engine::Vector3& rampBottom);
    // Whether the figure is on a ramp walk (not whether one is pending).
    virtual bool GetPlacementFlag() const { return onRamp; }
    virtual engine::Vector3 GetRampTop() const { return rampTop; }
    virtual engine::Vector3 GetRampBottom() const { return rampBottom; }

    // ---- fields ----
    engine::Vector3 boardLocalPosition;
    bool onRamp = false;
    // Set by Setup: the next step starts the ramp walk from the record.
    bool placementPending = false;
    engine::Vector3 rampTop;
    engine::Vector3 rampBottom;
};

}  // namespace blockbox
