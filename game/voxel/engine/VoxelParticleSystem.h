#pragma once
// The scene's voxel particles: one engine particle system that voxels leaving a model fly
// on as cube particles of their colour, and that bounces its live particles off the solid
// voxels of tagged models after each frame's updates.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"
#include "game/voxel/engine/VoxelBatch.h"
#include "game/voxel/engine/VoxelNames.h"

namespace blockbox {

class VoxelParticleSystem : public engine::Behaviour {
public:
    using VelocityFunction = std::function<engine::Vector3(const engine::Vector3&)>;

    // The scene's instance; a destroyed one reads as null.
    static engine::Ref<VoxelParticleSystem> Instance;

    void Awake() override;
    void LateUpdate() override;

    void Emit(const Voxel& voxel, const engine::Vector3& worldPosition, float size,
              const engine::Vector3& velocity);
    // Emits every step-th record so that about MaxBatchParticles come from a large batch.
    void EmitBatch(const VoxelBatch& batch, const VelocityFunction& velocity);

    float ParticleLifetime = 0.0f;
    int MaxBatchParticles = 0;
    engine::Ref<engine::ParticleSystem> System;
    std::string CollisionTag = VoxelNames::volumeTag;
    bool CollidePositiveX = false;
    bool CollideNegativeX = false;
    bool CollidePositiveY = false;
    bool CollideNegativeY = false;
    bool CollidePositiveZ = false;
    bool CollideNegativeZ = false;
    float Bounce = 0.5f;

private:
    std::vector<engine::Particle> particles_;
};

}  // namespace blockbox
