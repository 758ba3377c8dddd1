#pragma once
// Shows one screen of a holder's list and hides the rest.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

// A component that holds a list of screens.
class ScreenHolder {
public:
    virtual ~ScreenHolder() = default;
    virtual const std::vector<engine::Ref<engine::GameObject>>& Screens() const = 0;
};

class PanelSwitcher : public engine::Behaviour {
public:
    virtual void Switch(int index);

    // Implements ScreenHolder (scene-assigned).
    engine::Ref<engine::Component> screenHolder;
};

}  // namespace blockbox
