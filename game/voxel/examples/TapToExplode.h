#pragma once
// On a camera: the primary button bursts the voxels straight ahead of it into particles,
// the secondary button adds a voxel of a random colour in front of the first solid one.
#include "engine/core/Behaviour.h"
#include "engine/math/Ray.h"

namespace blockbox {

class TapToExplode : public engine::Behaviour {
public:
    static constexpr float reach = 50.0f;
    static constexpr float buildStep = 0.05f;
    static constexpr float burstRadius = 2.0f;

    void Update() override;

    // Both return whether they changed a volume.
    bool ExplodeAlong(const engine::Ray& ray);
    bool BuildAlong(const engine::Ray& ray);

private:
    engine::Ray ViewRay() const;
};

}  // namespace blockbox
