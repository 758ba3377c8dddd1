#pragma once
// Pulses the material's glow property from 0 up to 2.5 and back every 1.25 s.
#include "engine/core/Behaviour.h"

namespace blockbox {

class MaterialPulse : public engine::Behaviour {
public:
    void Update() override;

    // The property's value at `time` seconds.
    static float PulseAt(float time);
};

}  // namespace blockbox
