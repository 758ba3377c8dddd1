#pragma once
// A box of voxel positions, both corners inclusive; the corners are ordered per axis.
#include <algorithm>

#include "game/voxel/engine/VoxelPoint.h"

namespace blockbox {

struct VoxelBox {
    VoxelPoint Min;
    VoxelPoint Max;

    constexpr VoxelBox() = default;
    constexpr VoxelBox(int x1, int y1, int z1, int x2, int y2, int z2)
        : Min(std::min(x1, x2), std::min(y1, y2), std::min(z1, z2)),
          Max(std::max(x1, x2), std::max(y1, y2), std::max(z1, z2)) {}
    constexpr VoxelBox(const VoxelPoint& a, const VoxelPoint& b)
        : VoxelBox(a.X, a.Y, a.Z, b.X, b.Y, b.Z) {}
};

}  // namespace blockbox
