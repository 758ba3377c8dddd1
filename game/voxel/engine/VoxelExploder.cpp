/*
 * Explode picks the volumes by transform root and by distance, lets each one hide its own voxels
 * and return them as a batch, and emits that batch with a velocity pointing away from the centre.
 */
#include "game/voxel/engine/VoxelExploder.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/voxel/engine/VoxelParticleSystem.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

using namespace engine;

void VoxelExploder::Explode(const Vector3& extraVelocity) {
    const Vector3 position = transform()->position();
    const Transform* ownRoot = transform()->root().get();
    const float speed = ParticleVelocity;
    const VoxelParticleSystem::VelocityFunction velocity = [position, speed,
                                                            extraVelocity](const Vector3& p) {
        // Speed grows with distance. With ParticleVelocity 2 the factor lies between 1 and 3, so a
        // voxel 2 units away gets about 2 to 6, before the jitter and extraVelocity.
        return ((p + Random::insideUnitSphere()) - position) *
                   Random::Range(speed - 1.0f, speed + 1.0f) +
               extraVelocity;
    };
    for (const Ref<VoxelVolume>& volume : VoxelVolume::FindAll()) {
        const bool sameRoot = volume->transform()->root().get() == ownRoot;
        if ((TargetMode == OtherRoots && sameRoot) || (TargetMode == OwnRoot && !sameRoot)) {
            continue;
        }
        const float reach =
            volume->Hitbox ? Vector3::Distance(position, volume->Hitbox->ClosestPoint(position))
                           : 0.0f;
        // A volume without a hitbox has reach 0 and is not skipped while the radius is zero or
        // more.
        if (reach > ExplosionRadius && !volume->GetVoxelAtWorldPosition(position)) {
            continue;
        }
        std::unique_ptr<VoxelBatch> batch =
            volume->Explode(ValueFilter, ValueFilterOperation, position, ExplosionRadius);
        if (batch->Count() > 0 && VoxelParticleSystem::Instance) {
            VoxelParticleSystem::Instance->EmitBatch(*batch, velocity);
        }
        batch->Release();
    }
}

}  // namespace blockbox
