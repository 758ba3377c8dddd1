#pragma once
// Records its start position and picks a random point near it; it never moves there (a
// scene marker kept for the objects that carry it).
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class IdleDrift : public engine::Behaviour {
public:
    static constexpr float wanderRadius = 1.0f;

    void Start() override;

    engine::Vector3 startPosition;
    engine::Vector3 wanderTarget;
};

}  // namespace blockbox
