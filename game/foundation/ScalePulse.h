#pragma once
// Scales its object from a value (the board camera's size): 0 gives maxScale, 20 or more
// minScale, linearly between. Only x and y follow; z is kept.
#include "engine/core/Behaviour.h"

namespace blockbox {

class ScalePulse : public engine::Behaviour {
public:
    void SetScaleFromValue(float value);

    float maxScale = 5.0f;
    float minScale = 1.0f;
};

}  // namespace blockbox
