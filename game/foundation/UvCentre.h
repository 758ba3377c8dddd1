#pragma once
// At start, sets every secondary texture coordinate of the object's mesh to the centre
// (0.5, 0.5), so a palette shader samples one texel everywhere.
#include "engine/core/Behaviour.h"

namespace blockbox {

class UvCentre : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace blockbox
