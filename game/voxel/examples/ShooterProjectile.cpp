/*
 * Passes a hit on to the target's own Hit method and then deactivates the shot, returning it to
 * the pool. With a null or different owner, or another kind of volume, the shot stays active.
 */
#include "game/voxel/examples/ShooterProjectile.h"

#include "engine/core/Engine.h"
#include "game/voxel/examples/ExampleNames.h"
#include "game/voxel/examples/ShooterCraftController.h"
#include "game/voxel/examples/ShooterTarget.h"

namespace blockbox {

using namespace engine;

void ShooterProjectile::OnHit(const Ref<VoxelVolume>& volume, const Voxel&, const Vector3&) {
    const bool shotByCraft = owner && dynamic_cast<ShooterCraftController*>(owner.get()) != nullptr;
    if (volume->gameObject()->name.starts_with(ExampleNames::targetPrefix) && shotByCraft) {
        volume->GetComponent<ShooterTarget>()->Hit();
        gameObject()->SetActive(false);
    }
}

}  // namespace blockbox
