#pragma once
// A pooled shot of the invaders example; it turns to look along its flight, and what it
// touches decides whether an invader bursts, a shield loses a sphere or the ship dies.
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/examples/VoxelProjectile.h"

namespace blockbox {

class InvaderProjectile : public VoxelProjectile {
public:
    InvaderProjectile() { facesFlight = true; }
    void Init(const engine::Ref<engine::Behaviour>& owner, const engine::Vector3& position,
              const engine::Vector3& velocity, float lifetime) override;
    void OnHit(const engine::Ref<VoxelVolume>& volume, const Voxel& voxel,
               const engine::Vector3& point) override;

    engine::Ref<VoxelExploder> exploder;
};

}  // namespace blockbox
