#pragma once
// The template panel's choice: a tap builds the template world on the board and closes
// the panel, lifting the locks its opening set.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class HudToggleButton;

class TemplateChoiceButton : public engine::Behaviour {
public:
    void Update() override;

    // Scene wiring: the button carrying the template loader, and the panel's cancel.
    engine::Ref<engine::GameObject> templateButton;
    engine::Ref<HudToggleButton> cancel;
};

}  // namespace blockbox
