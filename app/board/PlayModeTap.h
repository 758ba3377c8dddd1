#pragma once
// The play-mode button's tap: the slot panel comes out and the switch hands the screen to
// its slot buttons. The button looks pressed until the panel has gone again.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class PlayModeTap : public engine::Behaviour {
public:
    void Update() override;

    // Scene wiring: the slot panel (hidden at start by the panel manager).
    engine::Ref<engine::GameObject> slotPanel;

private:
    bool open_ = false;
};

}  // namespace blockbox
