/*
 * Start moves the frame's voxels into storedVoxels_ and blanks the frame; each Step then copies
 * back the stored voxels inside the current radius and rebuilds the chunks it marked.
 */
#include "game/voxel/engine/VoxelConstructor.h"

#include "game/voxel/engine/VoxelArrayOps.h"
#include "game/voxel/engine/VoxelSphereSweep.h"

namespace blockbox {

using namespace engine;

void VoxelConstructor::Start() {
    if (!Volume) {
        return;
    }
    Ref<VoxelFrame> frame = Volume->GetCurrentFrame();
    const VoxelPoint size(frame->XSize, frame->YSize, frame->ZSize);
    // Sized first because CopyVoxels fills an existing array.
    storedVoxels_.assign(frame->Voxels.size(), Voxel());
    VoxelArrayOps::CopyVoxels(frame->Voxels, storedVoxels_, size, size, false);
    frame->Voxels.assign(frame->Voxels.size(), Voxel());
    Volume->UpdateAllChunks();
    currentRadius = StartRadius;
    gameObjectPtr()->SetActive(false);
}

void VoxelConstructor::Step() {
    Ref<VoxelFrame> frame = Volume->GetCurrentFrame();
    if (storedVoxels_.size() != frame->Voxels.size()) {
        return;  // the frame was resized since the start
    }
    VoxelSphereSweep::Visit(
        *Volume, transform()->position(), currentRadius,
        [&](int x, int y, int z, std::size_t index, const Vector3&) {
            // A voxel that is active by now is left alone, so anything placed since the start is
            // not overwritten.
            if (!frame->Voxels[index].IsActive() && storedVoxels_[index].IsActive()) {
                frame->Voxels[index] = storedVoxels_[index];
                frame->MarkChunkAtArrayPosition(x, y, z);
            }
        });
    // Builds the marked chunks at once instead of leaving them to the frame's next Update.
    frame->UpdateChunks(true);
}

}  // namespace blockbox
