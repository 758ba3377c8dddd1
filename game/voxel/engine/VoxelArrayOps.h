#pragma once
// Copies boxes of voxels between arrays and turns arrays by 90 degrees. Arrays are in
// frame order: the voxel at (x, y, z) of an X x Y x Z array is element x + X * (y + Y * z).
#include <vector>

#include "game/voxel/engine/Voxel.h"
#include "game/voxel/engine/VoxelBox.h"
#include "game/voxel/engine/VoxelPoint.h"

namespace blockbox {

class VoxelArrayOps {
public:
    VoxelArrayOps() = delete;

    // Walks the source box (x outermost, z innermost) with a destination position that
    // starts at the destination box's Min; copies where both positions lie inside their
    // arrays (and, with activeOnly, where the source voxel is active). Source and
    // destination may be the same array.
    static void CopyVoxelBox(const std::vector<Voxel>& source, std::vector<Voxel>& destination,
                             const VoxelBox& sourceBox, const VoxelBox& destinationBox,
                             const VoxelPoint& sourceSize, const VoxelPoint& destinationSize,
                             bool activeOnly);
    static void CopyVoxels(const std::vector<Voxel>& source, std::vector<Voxel>& destination,
                           const VoxelPoint& sourceSize, const VoxelPoint& destinationSize,
                           bool activeOnly);

    // A new array turned by 90 degrees; `size` is the old array's. New sizes: RotateX
    // (X, Z, Y), RotateY (Z, Y, X), RotateZ (Y, X, Z).
    static void RotateX(std::vector<Voxel>& voxels, const VoxelPoint& size);
    static void RotateY(std::vector<Voxel>& voxels, const VoxelPoint& size);
    static void RotateZ(std::vector<Voxel>& voxels, const VoxelPoint& size);
};

}  // namespace blockbox
