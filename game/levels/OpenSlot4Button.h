#pragma once
// A menu button that opens starter slot 4 at once, without marking a load.
#include "engine/core/Behaviour.h"

namespace blockbox {

class OpenSlot4Button : public engine::Behaviour {
public:
    void OnMouseDown() override;
};

}  // namespace blockbox
