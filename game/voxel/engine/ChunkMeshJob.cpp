/*
 * Copies a chunk's voxels and their border into the job, so that Run can build the mesh on a
 * worker without touching the frame's array.
 */
#include "game/voxel/engine/ChunkMeshJob.h"

#include <algorithm>

namespace blockbox {

void ChunkMeshJob::TakeSnapshot(const std::vector<Voxel>& frameVoxels, int xMax, int yMax,
                                int zMax) {
    // With x0 = 16, xExtent = 16 and xMax = 63 the copy spans x 15 to 32, so sx is 18.
    const int x0 = std::max(args.x0 - 1, 0), y0 = std::max(args.y0 - 1, 0),
              z0 = std::max(args.z0 - 1, 0);
    const int x1 = std::min(args.x0 + args.xExtent, xMax),
              y1 = std::min(args.y0 + args.yExtent, yMax),
              z1 = std::min(args.z0 + args.zExtent, zMax);
    const int sx = std::max(x1 - x0 + 1, 0), sy = std::max(y1 - y0 + 1, 0),
              sz = std::max(z1 - z0 + 1, 0);
    snapshot.resize(static_cast<std::size_t>(sx) * sy * sz);
    const std::size_t frameX = static_cast<std::size_t>(xMax) + 1;
    const std::size_t frameY = static_cast<std::size_t>(yMax) + 1;
    Voxel* out = snapshot.data();
    for (int z = z0; z < z0 + sz; ++z) {
        for (int y = y0; y < y0 + sy; ++y) {
            const Voxel* row = frameVoxels.data() + x0 + frameX * (y + frameY * z);
            out = std::copy(row, row + sx, out);
        }
    }
    view = {snapshot.data(), x0, y0, z0, sx, sy, sz, xMax, yMax, zMax};
}

void ChunkMeshJob::Run() {
    if (!cancelled || !cancelled->load(std::memory_order_acquire)) {
        VoxelMeshGenerator::Build(mode, result, view, args);
    }
    // Stored for a cancelled job too; release order makes the filled lists visible to a thread
    // that loads 2 with acquire.
    state.store(2, std::memory_order_release);
}

}  // namespace blockbox
