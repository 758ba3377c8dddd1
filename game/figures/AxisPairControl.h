#pragma once
// What an on-screen stick and a drag pad share: the one or two named axes they write,
// chosen by their axis mode (0 both, 1 horizontal only, 2 vertical only), made and
// registered when they are enabled, and written together.
#include <memory>
#include <string>

#include "game/figures/InputAxisState.h"

namespace blockbox {

class AxisPairControl {
public:
    bool useHorizontal = false;
    bool useVertical = false;
    std::shared_ptr<InputAxisState> horizontalState;
    std::shared_ptr<InputAxisState> verticalState;

protected:
    // New states for the used axes, added to the registry; a name already there logs the
    // registry's error and the new state stays unregistered.
    void RegisterAxes(int axisMode, const std::string& horizontalName,
                      const std::string& verticalName);
    // Each used axis takes its component.
    void WriteAxes(float horizontal, float vertical);
};

}  // namespace blockbox
