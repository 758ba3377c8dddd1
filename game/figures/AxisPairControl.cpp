/*
 * RegisterAxes settles which axes are in use and makes their states; WriteAxes then passes values
 * on to those alone.
 */
#include "game/figures/AxisPairControl.h"

#include "game/figures/InputRegistry.h"

namespace blockbox {

void AxisPairControl::RegisterAxes(int axisMode, const std::string& horizontalName,
                                   const std::string& verticalName) {
    // A mode outside 0 to 2 uses neither axis.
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

void AxisPairControl::WriteAxes(float horizontal, float vertical) {
    // The flag matters beside the pointer, since registering again with another mode leaves the
    // old state in place.
    if (useHorizontal && horizontalState) {
        horizontalState->SetValue(horizontal);
    }
    if (useVertical && verticalState) {
        verticalState->SetValue(vertical);
    }
}

}  // namespace blockbox
