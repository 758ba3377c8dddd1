#pragma once
// Spins a screen element (a loading wheel) by 2 degrees a frame while its parent is
// active.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class Spinner : public engine::Behaviour {
public:
    void Update() override;

    engine::Vector3 euler;
};

}  // namespace blockbox
