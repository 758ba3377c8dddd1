#pragma once
// The walking figure on the figure child of kinds 20, 31, 32 and 34, saved with the level:
// its placement record (whether it is on a ramp walk, and the ramp's two board-local ends)
// is read by the level capture and handed back through Setup by the rebuild, before the
// figure's first frame. The walk itself joins it with the figures' stepping and hopping.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class FigureWalkerPlaced : public engine::Behaviour {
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
