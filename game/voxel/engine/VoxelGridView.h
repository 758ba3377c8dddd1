#pragma once
// Read access to a box of a frame's voxels by frame position: the whole frame array for
// builds on the main thread, or a worker's own copy of a chunk and its one-voxel border.
#include "game/voxel/engine/Voxel.h"

namespace blockbox {

struct VoxelGridView {
    // The held box: frame positions origin .. origin + size - 1, x fastest.
    const Voxel* data = nullptr;
    int originX = 0, originY = 0, originZ = 0;
    int sizeX = 0, sizeY = 0, sizeZ = 0;
    // The frame's largest indices; positions beyond them count as empty.
    int xMax = -1, yMax = -1, zMax = -1;

    // A whole frame array of (xMax + 1) x (yMax + 1) x (zMax + 1).
    static VoxelGridView Whole(const Voxel* data, int xMax, int yMax, int zMax) {
        return {data, 0, 0, 0, xMax + 1, yMax + 1, zMax + 1, xMax, yMax, zMax};
    }

    bool InFrame(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x <= xMax && y <= yMax && z <= zMax;
    }
    // A position inside the frame and inside the held box.
    const Voxel& At(int x, int y, int z) const {
        return data[(x - originX) + sizeX * ((y - originY) + sizeY * (z - originZ))];
    }
    bool IsActiveAt(int x, int y, int z) const {
        return InFrame(x, y, z) && At(x, y, z).IsActive();
    }
};

}  // namespace blockbox
