/*
 * Copies voxel boxes between flat arrays and turns whole arrays by 90 degrees. CopyVoxels is a box
 * copy over both full extents, and each rotation hands Turn a new size and a position mapping. The
 * copies check every position with Inside, whereas Turn checks nothing and relies on its mapping
 * staying within the new size.
 */
#include "game/voxel/engine/VoxelArrayOps.h"

#include <cstddef>

namespace blockbox {
namespace {

bool Inside(int x, int y, int z, const VoxelPoint& size) {
    return x >= 0 && y >= 0 && z >= 0 && x < size.X && y < size.Y && z < size.Z;
}

// x runs fastest: in a 4 x 3 x 2 array, (1, 2, 1) is 1 + 4 * (2 + 3 * 1) = 21. The position must
// already be in range.
std::size_t IndexOf(int x, int y, int z, const VoxelPoint& size) {
    return static_cast<std::size_t>(x) +
           static_cast<std::size_t>(size.X) *
               (static_cast<std::size_t>(y) + static_cast<std::size_t>(size.Y) * z);
}

// Moves every voxel from old (x, y, z) to the position `to` gives, in an array of `newSize`.
template <class Map>
void Turn(std::vector<Voxel>& voxels, const VoxelPoint& size, const VoxelPoint& newSize, Map to) {
    // A second array is needed because writing in place would overwrite voxels not yet moved.
    std::vector<Voxel> turned(voxels.size());
    for (int z = 0; z < size.Z; ++z) {
        for (int y = 0; y < size.Y; ++y) {
            for (int x = 0; x < size.X; ++x) {
                const VoxelPoint p = to(x, y, z);
                turned[IndexOf(p.X, p.Y, p.Z, newSize)] = voxels[IndexOf(x, y, z, size)];
            }
        }
    }
    voxels = std::move(turned);
}

}  // namespace

void VoxelArrayOps::CopyVoxelBox(const std::vector<Voxel>& source, std::vector<Voxel>& destination,
                                 const VoxelBox& sourceBox, const VoxelBox& destinationBox,
                                 const VoxelPoint& sourceSize, const VoxelPoint& destinationSize,
                                 bool activeOnly) {
    const VoxelPoint& from = sourceBox.Min;
    // Only Min of the destination box is used; the source box sets the extent and destinationSize
    // the clipping.
    const VoxelPoint& to = destinationBox.Min;
    for (int x = from.X; x <= sourceBox.Max.X; ++x) {
        const int dx = to.X + (x - from.X);
        for (int y = from.Y; y <= sourceBox.Max.Y; ++y) {
            const int dy = to.Y + (y - from.Y);
            for (int z = from.Z; z <= sourceBox.Max.Z; ++z) {
                const int dz = to.Z + (z - from.Z);
                // Tested per voxel, so a box hanging over an edge still copies the part that fits.
                if (!Inside(x, y, z, sourceSize) || !Inside(dx, dy, dz, destinationSize)) {
                    continue;
                }
                const Voxel& voxel = source[IndexOf(x, y, z, sourceSize)];
                if (activeOnly && !voxel.IsActive()) {
                    continue;
                }
                destination[IndexOf(dx, dy, dz, destinationSize)] = voxel;
            }
        }
    }
}

// Copies the region both arrays share from (0, 0, 0); destination voxels outside it keep their
// values.
void VoxelArrayOps::CopyVoxels(const std::vector<Voxel>& source, std::vector<Voxel>& destination,
                               const VoxelPoint& sourceSize, const VoxelPoint& destinationSize,
                               bool activeOnly) {
    CopyVoxelBox(
        source, destination,
        VoxelBox(0, 0, 0, sourceSize.X - 1, sourceSize.Y - 1, sourceSize.Z - 1),
        VoxelBox(0, 0, 0, destinationSize.X - 1, destinationSize.Y - 1, destinationSize.Z - 1),
        sourceSize, destinationSize, activeOnly);
}

void VoxelArrayOps::RotateX(std::vector<Voxel>& voxels, const VoxelPoint& size) {
    // Size (2, 3, 4) becomes (2, 4, 3), and (1, 2, 0) moves to (1, 3, 2).
    Turn(voxels, size, VoxelPoint(size.X, size.Z, size.Y),
         [&](int x, int y, int z) { return VoxelPoint(x, size.Z - 1 - z, y); });
}

void VoxelArrayOps::RotateY(std::vector<Voxel>& voxels, const VoxelPoint& size) {
    // Size (2, 3, 4) becomes (4, 3, 2), and (0, 1, 3) moves to (3, 1, 1).
    Turn(voxels, size, VoxelPoint(size.Z, size.Y, size.X),
         [&](int x, int y, int z) { return VoxelPoint(z, y, size.X - 1 - x); });
}

void VoxelArrayOps::RotateZ(std::vector<Voxel>& voxels, const VoxelPoint& size) {
    // Size (2, 3, 4) becomes (3, 2, 4), and (0, 2, 1) moves to (2, 1, 1).
    Turn(voxels, size, VoxelPoint(size.Y, size.X, size.Z),
         [&](int x, int y, int z) { return VoxelPoint(y, size.X - 1 - x, z); });
}

}  // namespace blockbox
