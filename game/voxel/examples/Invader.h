#pragma once
// One invader of the grid: marches with it, turns the grid at the side bound, leans into
// the march and now and then drops a shot.
#include "engine/core/Behaviour.h"

namespace blockbox {

class InvaderGrid;

class Invader : public engine::Behaviour {
public:
    void Update() override;

    engine::Ref<InvaderGrid> grid;
};

}  // namespace blockbox
