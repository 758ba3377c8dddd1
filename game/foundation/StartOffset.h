#pragma once
// Nudges its object once at start: a scene places copies of one prefab a little apart.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class StartOffset : public engine::Behaviour {
public:
    void Start() override;

    engine::Vector3 positionOffset;
    // Euler degrees.
    engine::Vector3 rotationOffset;
};

}  // namespace blockbox
