#pragma once
// Switches the share target's collider on when the scene asks.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class ColliderToggle : public engine::Behaviour {
public:
    void Start() override;
    void EnableTarget();

    engine::Ref<engine::GameObject> shareTarget;
};

}  // namespace blockbox
