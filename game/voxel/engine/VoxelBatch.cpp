/*
 * Gathers voxels in insertion order in a list that Clear empties for reuse and Release drops
 * altogether.
 */
#include "game/voxel/engine/VoxelBatch.h"

namespace blockbox {

VoxelBatch::VoxelBatch(engine::Ref<VoxelVolume> owner, std::size_t capacity)
    : Owner(std::move(owner)), Voxels(std::vector<BatchVoxel>()) {
    Voxels->reserve(capacity);
}

void VoxelBatch::Add(const Voxel& voxel, int x, int y, int z,
                     const engine::Vector3& worldPosition) {
    Add(voxel, VoxelPoint(x, y, z), worldPosition);
}

void VoxelBatch::Add(const Voxel& voxel, const VoxelPoint& arrayPosition,
                     const engine::Vector3& worldPosition) {
    // value() throws std::bad_optional_access once the batch is released, whereas Clear and Count
    // accept that state.
    Voxels.value().emplace_back(voxel, arrayPosition, worldPosition);
}

void VoxelBatch::Clear() {
    if (Voxels) {
        Voxels->clear();
    }
}

void VoxelBatch::Release() {
    Clear();
    Owner = nullptr;
    Voxels.reset();
}

}  // namespace blockbox
