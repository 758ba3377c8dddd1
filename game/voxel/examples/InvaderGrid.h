#pragma once
// The marching block of invaders: 6 rows of 12, each row its own colour; it turns and
// steps down when an invader reaches the side bound.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"

namespace blockbox {

class InvaderGrid : public engine::Behaviour {
public:
    static constexpr int rows = 6;
    static constexpr int columns = 12;
    static constexpr float stepDown = 0.5f;

    void Start() override;

    // Called by an invader at the edge, with its x.
    void Reverse(float x);
    static engine::Color RowColour(int row);

    engine::Ref<engine::Prefab> invaderPrefab;
    float direction = 1.0f;
    float speed = 0.1f;
    float bound = 10.0f;
};

}  // namespace blockbox
