#pragma once
// A pooled shot of the shooter example: flies a fixed step per frame until its lifetime
// runs out and bursts the target it touches when the craft fired it.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/voxel/engine/VoxelCollisionDetector.h"

namespace blockbox {

class ShooterProjectile : public engine::Behaviour {
public:
    void Init(const engine::Ref<engine::Behaviour>& owner, const engine::Vector3& position,
              const engine::Vector3& velocity, float lifetime);
    void Update() override;
    void OnHit(const engine::Ref<VoxelVolume>& volume, const Voxel& voxel,
               const engine::Vector3& point);

    engine::Ref<engine::Behaviour> owner;
    engine::Vector3 velocity;
    float lifetime = 0.0f;
    engine::Ref<VoxelCollisionDetector> detector;
};

}  // namespace blockbox
