#pragma once
// Draws one box of a frame's voxels (at most the volume's chunk size on each axis) with a
// mesh filter, a mesh renderer and, with collision on, a mesh collider. A build runs at
// once on the main thread or on a pool worker from a copy of the chunk's voxels; a
// request that arrives while a worker build is under way is kept (the newest wins) and
// started when that build is handed back, whose result it replaces.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/MeshCollider.h"
#include "engine/mesh/MeshFilter.h"
#include "game/voxel/engine/ChunkMeshData.h"
#include "game/voxel/engine/ChunkMeshJob.h"
#include "game/voxel/engine/Voxel.h"
#include "game/voxel/engine/VoxelMeshGenerator.h"

namespace blockbox {

class VoxelVolume;

class VoxelChunk : public engine::Behaviour {
public:
    VoxelChunk();
    // A copy starts with no build and no mesh of its own.
    VoxelChunk(const VoxelChunk& other);
    ~VoxelChunk() override;

    // A chunk object: mesh filter, mesh renderer and a chunk.
    static engine::Ref<engine::GameObject> CreateObject();

    void Update() override;

    // Builds the chunk at args from `voxels`, a whole frame array of
    // (xMax + 1) x (yMax + 1) x (zMax + 1). Immediate builds run here and upload at once;
    // the others go to the worker pool.
    void GenerateMesh(const std::vector<Voxel>& voxels, const ChunkBuildArgs& args, int xMax,
                      int yMax, int zMax, int mode, int colliderMode, bool immediate);
    // Runs the generator of the mode into the chunk's lists, on this thread.
    void BuildMeshData(const std::vector<Voxel>& voxels, const ChunkBuildArgs& args, int xMax,
                       int yMax, int zMax, int mode);
    void UploadMesh();
    void UploadColliderMesh();
    void AssignColliderMesh();

    // Main thread, from the pool's drain: takes a finished worker build over. False when
    // the job is no longer this chunk's current build.
    bool TakeFinishedBuild(const std::shared_ptr<ChunkMeshJob>& job);

    // 0 idle, 1 a worker is building, 2 a worker has finished and waits for hand-over.
    int BuildState() const;

    bool Queued = false;
    ChunkMeshData data;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshCollider> meshCollider;
    bool renderMeshCopied = false;
    bool colliderMeshCreated = false;
    bool colliderSharePending = false;
    bool requestPending = false;
    // The newest request that arrived while a worker build was under way, its voxels
    // already copied.
    std::shared_ptr<ChunkMeshJob> pendingRequest;

    // The volume three levels up (chunk, holder, frame, volume), or null.
    engine::Ref<VoxelVolume> FindVolume() const;

private:
    void LookUpParts();
    std::shared_ptr<ChunkMeshJob> MakeJob(const std::vector<Voxel>& voxels,
                                          const ChunkBuildArgs& args, int xMax, int yMax, int zMax,
                                          int mode);
    void StartJob(std::shared_ptr<ChunkMeshJob> job);

    ChunkCancelHandle cancel_;
    std::shared_ptr<ChunkMeshJob> job_;
};

}  // namespace blockbox
