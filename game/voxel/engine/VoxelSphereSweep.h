#pragma once
// The voxels of a volume's current frame whose centres lie within a radius of a point:
// shared by the constructor and the destructor, which grow that sphere step by step.
// Positions follow the volume's own rotation for both the first voxel and the steps.
#include <functional>

#include "engine/math/Vector3.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

struct VoxelSphereSweep {
    // Calls visit(x, y, z, index, world centre) for every voxel position inside, x
    // outermost, z innermost; index is x + X * (y + Y * z).
    static void Visit(
        const VoxelVolume& volume, const engine::Vector3& centre, float radius,
        const std::function<void(int, int, int, std::size_t, const engine::Vector3&)>& visit);
};

}  // namespace blockbox
