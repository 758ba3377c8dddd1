/*
 * Each Step sweeps the sphere at the current radius, copies the active voxels into a batch, hides
 * them in the frame and rebuilds the touched chunks, then may emit the batch as particles.
 */
#include "game/voxel/engine/VoxelDestructor.h"

#include "engine/math/Random.h"
#include "game/voxel/engine/VoxelNames.h"
#include "game/voxel/engine/VoxelParticleSystem.h"
#include "game/voxel/engine/VoxelSphereSweep.h"

namespace blockbox {

using namespace engine;

void VoxelDestructor::Start() {
    currentRadius = StartRadius;
    gameObjectPtr()->SetActive(false);
}

void VoxelDestructor::Step() {
    Ref<VoxelFrame> frame = Volume->GetCurrentFrame();
    VoxelBatch batch(Volume);
    const Color tint = Volume->Material->GetColor(VoxelNames::tintProperty);
    VoxelSphereSweep::Visit(
        *Volume, transform()->position(), currentRadius,
        [&](int x, int y, int z, std::size_t index, const Vector3& centre) {
            if (index >= frame->Voxels.size() || !frame->Voxels[index].IsActive()) {
                return;
            }
            Voxel tinted = frame->Voxels[index];
            // The tint goes on the copy only, so the frame keeps its own colour.
            tinted.Color = Color(tinted.Color) * tint;
            batch.Add(tinted, x, y, z, centre);
            // Hidden voxels fail the test above in later steps, so a growing sphere does not emit
            // them twice.
            frame->SetVoxelStateAtArrayPosition(x, y, z, VoxelState::Hidden);
        });
    frame->UpdateChunks(true);
    if (EmitParticles && batch.Count() > 0 && VoxelParticleSystem::Instance) {
        const Vector3 target = transform()->position();
        VoxelParticleSystem::Instance->EmitBatch(batch, [target](const Vector3& p) {
            // Velocity grows with distance: a voxel 3 units from the centre starts at a speed
            // between 2 and 4.
            return target - (p + Random::insideUnitSphere());
        });
    }
    batch.Release();
}

}  // namespace blockbox
