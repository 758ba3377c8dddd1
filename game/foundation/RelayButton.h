#pragma once
// Skips the guided round.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class RelayButton : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::Ref<engine::GameObject> managerObject;
};

}  // namespace blockbox
