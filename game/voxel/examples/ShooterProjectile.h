#pragma once
// A pooled shot of the shooter example: bursts the target it touches when the craft fired it.
#include "game/voxel/examples/VoxelProjectile.h"

namespace blockbox {

class ShooterProjectile : public VoxelProjectile {
public:
    void OnHit(const engine::Ref<VoxelVolume>& volume, const Voxel& voxel,
               const engine::Vector3& point) override;
};

}  // namespace blockbox
