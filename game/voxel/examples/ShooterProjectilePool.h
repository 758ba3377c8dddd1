#pragma once
// The shooter's 50 shots.
#include "game/voxel/examples/ProjectilePool.h"
#include "game/voxel/examples/ShooterProjectile.h"

namespace blockbox {

using ShooterProjectilePool = ProjectilePool<ShooterProjectile>;

}  // namespace blockbox
