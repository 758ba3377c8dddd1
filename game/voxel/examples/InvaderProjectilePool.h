#pragma once
// The invaders' 50 shots.
#include "game/voxel/examples/InvaderProjectile.h"
#include "game/voxel/examples/ProjectilePool.h"

namespace blockbox {

using InvaderProjectilePool = ProjectilePool<InvaderProjectile>;

}  // namespace blockbox
