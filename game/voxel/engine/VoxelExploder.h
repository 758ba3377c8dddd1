#pragma once
// Hides every voxel within a radius of its position in every volume it reaches and sends
// them off as particles.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/voxel/engine/VoxelNames.h"

namespace blockbox {

class VoxelExploder : public engine::Behaviour {
public:
    // Which volumes an explosion reaches.
    enum Targets { AllVolumes = 0, OtherRoots = 1, OwnRoot = 2 };

    void Explode(const engine::Vector3& extraVelocity);
    void ExplodeAtSelf() { Explode(engine::Vector3::zero()); }

    // Kept for the scene data; the explosion itself does not read it.
    std::string Tag = VoxelNames::volumeTag;
    float ExplosionRadius = 2.0f;
    float ParticleVelocity = 2.0f;
    int TargetMode = AllVolumes;
    // Passed to VoxelVolume::Explode: the test and the threshold of the value byte.
    int ValueFilterOperation = 3;
    int ValueFilter = 0;
};

}  // namespace blockbox
