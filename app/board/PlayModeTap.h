#pragma once
// The play-mode button's tap: the slot panel comes out and the switch hands the screen to
// its slot buttons. The button looks pressed until the panel has gone again; the toolbar
// buttons the panel covers rest meanwhile, so a tap on a slot reaches only the slot.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace blockbox {

class PlayModeTap : public engine::Behaviour {
public:
    void Update() override;

    // Scene wiring: the slot panel (hidden at start by the panel manager).
    engine::Ref<engine::GameObject> slotPanel;
    std::vector<engine::Ref<engine::GameObject>> covered;

private:
    void Rest(bool resting);
    bool open_ = false;
    bool wasShown_ = false;
    std::vector<engine::Ref<engine::GameObject>> resting_;
};

}  // namespace blockbox
