#pragma once
// One worker build of a chunk: its own copy of the chunk's voxels and their one-voxel
// border, the build arguments, the result lists and the state a worker hands over with.
#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/voxel/engine/ChunkMeshData.h"
#include "game/voxel/engine/Voxel.h"
#include "game/voxel/engine/VoxelMeshGenerator.h"

namespace blockbox {

class VoxelChunk;

// Shared by a chunk and all its jobs; the chunk's destruction sets it.
using ChunkCancelHandle = std::shared_ptr<std::atomic<bool>>;

struct ChunkMeshJob {
    // 1 while under way, 2 once the result lists are complete (stored with release order,
    // read with acquire order).
    std::atomic<int> state{0};
    ChunkCancelHandle cancelled;

    // Read only by the worker.
    std::vector<Voxel> snapshot;
    VoxelGridView view;
    ChunkBuildArgs args;
    int mode = 0;

    // Written only by the worker, read by the main thread after state 2.
    ChunkMeshData result;

    // Main thread only: who gets the result.
    engine::Ref<VoxelChunk> chunk;

    // Copies the box the generators read for a chunk (its voxels and a one-voxel border,
    // clipped to the frame) out of the frame's array.
    void TakeSnapshot(const std::vector<Voxel>& frameVoxels, int xMax, int yMax, int zMax);
    // Runs the generator on the snapshot; a cancelled job builds nothing.
    void Run();
};

}  // namespace blockbox
