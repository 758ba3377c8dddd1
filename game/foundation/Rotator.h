#pragma once
// Spins its object at a constant rate in its own space, whatever the frame rate.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class Rotator : public engine::Behaviour {
public:
    void Update() override;

    // Degrees per second about the object's own axes.
    engine::Vector3 speed;
};

}  // namespace blockbox
