#pragma once
// Four tagged panels, all hidden at start; ShowPanel shows one (0 to 3) and leaves the
// others as they are.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class FourPanels : public engine::Behaviour {
public:
    void Start() override;
    virtual void ShowPanel(int index);

    std::array<engine::Ref<engine::GameObject>, 4> panels;
};

}  // namespace blockbox
