#pragma once
// Marks objects whose quads show sheet frames.
#include "engine/core/Behaviour.h"

namespace blockbox {

class SpriteQuadMarker : public engine::Behaviour {
public:
    bool marked = true;
};

}  // namespace blockbox
