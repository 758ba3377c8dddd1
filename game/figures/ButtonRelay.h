#pragma once
// Turns UI events into presses and releases of a named button and pushes of a named axis.
#include <string>

#include "engine/core/Behaviour.h"

namespace blockbox {

class ButtonRelay : public engine::Behaviour {
public:
    void PressNamedButton();
    void ReleaseNamedButton();
    void PushNamedAxisPositive();
    void CentreNamedAxis();
    void PushNamedAxisNegative();

    std::string controlName;
};

}  // namespace blockbox
