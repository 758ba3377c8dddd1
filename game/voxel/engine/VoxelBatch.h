#pragma once
// Voxels taken out of a model, in the order taken, on their way to becoming particles.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/voxel/engine/Voxel.h"
#include "game/voxel/engine/VoxelPoint.h"

namespace blockbox {

class VoxelVolume;

struct BatchVoxel {
    Voxel VoxelData;
    VoxelPoint ArrayPosition;
    engine::Vector3 WorldPosition;

    BatchVoxel(const Voxel& voxel, const VoxelPoint& arrayPosition,
               const engine::Vector3& worldPosition)
        : VoxelData(voxel), ArrayPosition(arrayPosition), WorldPosition(worldPosition) {}
};

class VoxelBatch {
public:
    static constexpr std::size_t defaultCapacity = 10000;

    explicit VoxelBatch(engine::Ref<VoxelVolume> owner, std::size_t capacity = defaultCapacity);

    void Add(const Voxel& voxel, int x, int y, int z, const engine::Vector3& worldPosition);
    void Add(const Voxel& voxel, const VoxelPoint& arrayPosition,
             const engine::Vector3& worldPosition);
    void Clear();
    // Empties the batch and lets go of its owner; the batch is not used afterwards.
    void Release();

    engine::Ref<VoxelVolume> Owner;
    // Empty once released.
    std::optional<std::vector<BatchVoxel>> Voxels;

    std::size_t Count() const { return Voxels ? Voxels->size() : 0; }
};

}  // namespace blockbox
