#pragma once
// Circles its own object round the board while the right mouse button is held: 30
// degrees down, at `height`, `distance` behind.
#include "engine/core/Behaviour.h"

namespace blockbox {

class OrbitCamera : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // ---- fields ----
    engine::Ref<engine::Transform> target;
    float distance = 5.0f;
    float speed = 125.0f;
    bool orbiting = false;
    float height = 3.0f;
    float angle = 0.0f;
};

}  // namespace blockbox
