/*
 * Builds a chunk's mesh from voxels, at once or through a pool job, and uploads it to the mesh
 * filter and collider. GenerateMesh takes the request; for a worker build StartJob submits a
 * snapshot, and the pool's drain later calls TakeFinishedBuild, which swaps the result into the
 * chunk's data and uploads it. One job is current at a time, with one kept request behind it that
 * a later request replaces. UploadMesh only flags a collider that shares the render mesh, and
 * Update assigns it.
 */
#include "game/voxel/engine/VoxelChunk.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/voxel/engine/ChunkBuildPool.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

using namespace engine;

namespace {

bool HasWholeFrame(const std::vector<Voxel>& voxels, int xMax, int yMax, int zMax) {
    // The maxima are inclusive: (15, 15, 15) needs 16 * 16 * 16 = 4096 voxels. A longer array is
    // accepted.
    const std::size_t needed = static_cast<std::size_t>(xMax + 1) * (yMax + 1) * (zMax + 1);
    return xMax >= 0 && yMax >= 0 && zMax >= 0 && voxels.size() >= needed;
}

void FillMesh(Mesh& mesh, const ChunkMeshData& data) {
    // Cleared first so that old triangles cannot index past a shorter vertex list; normals come
    // last because they derive from the triangles.
    mesh.Clear();
    mesh.SetVertices(data.vertices);
    mesh.SetColors(data.colours);
    mesh.SetUVs(0, data.uvs);
    mesh.SetTriangles(data.indices, 0, true);
    mesh.RecalculateNormals();
}

}  // namespace

VoxelChunk::VoxelChunk() : cancel_(std::make_shared<std::atomic<bool>>(false)) {}

// A copy gets its own cancel flag, since with a shared one the destruction of either chunk would
// cancel the other's builds. The current job and kept request are not copied.
VoxelChunk::VoxelChunk(const VoxelChunk& other)
    : Behaviour(other), cancel_(std::make_shared<std::atomic<bool>>(false)) {}

VoxelChunk::~VoxelChunk() {
    // A worker still building for this chunk drops its result; the drain never finds us.
    cancel_->store(true, std::memory_order_release);
}

Ref<GameObject> VoxelChunk::CreateObject() {
    Ref<GameObject> object = GameObject::Create("Chunk");
    object->AddComponent<MeshFilter>();
    object->AddComponent<MeshRenderer>();
    object->AddComponent<VoxelChunk>();
    return object;
}

void VoxelChunk::Update() {
    if (colliderSharePending) {
        AssignColliderMesh();
    }
}

int VoxelChunk::BuildState() const {
    // 0 means there is no current job, because StartJob stores 1 before it sets job_.
    return job_ ? job_->state.load(std::memory_order_acquire) : 0;
}

Ref<VoxelVolume> VoxelChunk::FindVolume() const {
    Transform* at = gameObjectPtr()->transformPtr();
    // The volume is looked for exactly three levels above the chunk; a shorter parent chain gives
    // null.
    for (int up = 0; up < 3 && at; ++up) {
        at = at->parentPtr();
    }
    return at ? at->gameObjectPtr()->GetComponent<VoxelVolume>() : Ref<VoxelVolume>();
}

void VoxelChunk::LookUpParts() {
    if (!meshFilter) {
        meshFilter = GetComponent<MeshFilter>();
    }
    if (!meshCollider) {
        meshCollider = GetComponent<MeshCollider>();
    }
}

void VoxelChunk::GenerateMesh(const std::vector<Voxel>& voxels, const ChunkBuildArgs& args,
                              int xMax, int yMax, int zMax, int mode, int colliderMode,
                              bool immediate) {
    LookUpParts();
    if (!HasWholeFrame(voxels, xMax, yMax, zMax)) {
        Debug::LogError(gameObjectPtr()->name + ": the voxel array is smaller than its frame");
        return;
    }
    if (!immediate) {
        std::shared_ptr<ChunkMeshJob> job = MakeJob(voxels, args, xMax, yMax, zMax, mode);
        if (!job_) {
            StartJob(std::move(job));
        } else {
            // The snapshot is already taken, so the kept request builds the voxels as they are
            // now, not as they are when it starts.
            requestPending = true;
            pendingRequest = std::move(job);
        }
        return;
    }
    // An immediate build is newer than any worker build: that result and any kept request
    // are dropped.
    job_.reset();
    pendingRequest.reset();
    requestPending = false;
    BuildMeshData(voxels, args, xMax, yMax, zMax, mode);
    UploadMesh();
    Ref<VoxelVolume> volume = FindVolume();
    const int collisionMode = volume ? volume->CollisionMode : 0;
    // A second build is needed only when the collider's mode differs. It overwrites the data, so
    // the render mesh must be uploaded before it.
    if (colliderMode != mode && collisionMode != 0) {
        BuildMeshData(voxels, args, xMax, yMax, zMax, colliderMode);
    }
    if (collisionMode != 0) {
        UploadColliderMesh();
    }
}

std::shared_ptr<ChunkMeshJob> VoxelChunk::MakeJob(const std::vector<Voxel>& voxels,
                                                  const ChunkBuildArgs& args, int xMax, int yMax,
                                                  int zMax, int mode) {
    auto job = std::make_shared<ChunkMeshJob>();
    job->args = args;
    job->mode = mode;
    job->cancelled = cancel_;
    job->chunk = Ref<VoxelChunk>(this);
    job->TakeSnapshot(voxels, xMax, yMax, zMax);
    if (mode < 0 || mode > 2) {
        job->result = data;  // an unknown mode keeps the previous build
    }
    return job;
}

void VoxelChunk::StartJob(std::shared_ptr<ChunkMeshJob> job) {
    // Under way from the moment the pool has it, so a second request is kept, not queued.
    job->state.store(1, std::memory_order_relaxed);
    job_ = job;
    // A refused job runs here on the calling thread, and job_ is cleared because no drain will
    // bring it back.
    if (!ChunkBuildPool::Shared().Submit(job)) {
        job_.reset();
        job->Run();
        std::swap(data, job->result);
        UploadMesh();
    }
}

bool VoxelChunk::TakeFinishedBuild(const std::shared_ptr<ChunkMeshJob>& job) {
    // An immediate build clears job_, so a worker result that arrives after it fails this test and
    // is dropped.
    if (job != job_ || job->state.load(std::memory_order_acquire) != 2) {
        return false;
    }
    job_.reset();
    // With a newer request waiting, the finished result is already out of date: it is not
    // uploaded, and the kept job starts instead.
    if (requestPending && pendingRequest) {
        requestPending = false;
        StartJob(std::move(pendingRequest));
        return true;
    }
    std::swap(data, job->result);
    UploadMesh();
    return true;
}

void VoxelChunk::BuildMeshData(const std::vector<Voxel>& voxels, const ChunkBuildArgs& args,
                               int xMax, int yMax, int zMax, int mode) {
    // Reads the frame's array without a snapshot, because the build ends before the caller can
    // change it.
    VoxelMeshGenerator::Build(mode, data, VoxelGridView::Whole(voxels.data(), xMax, yMax, zMax),
                              args);
}

void VoxelChunk::UploadMesh() {
    Ref<VoxelVolume> volume = FindVolume();
    if (!volume) {
        return;
    }
    LookUpParts();
    const bool colliderFollows =
        meshCollider && volume->CollisionMode != 0 && !volume->PreviewActive;
    if (!data.vertices.empty()) {
        if (!meshFilter->sharedMesh()) {
            meshFilter->SetMesh(New<Mesh>());
        }
        // In play the first upload moves to a private copy, so that filling it leaves alone any
        // other object using the same mesh; the flag stops a new copy on each build.
        if (Application::isPlaying() && !renderMeshCopied) {
            meshFilter->SetMesh(New<Mesh>(*meshFilter->sharedMesh()));
            renderMeshCopied = true;
        }
        FillMesh(*meshFilter->sharedMesh(), data);
        if (auto renderer = GetComponent<MeshRenderer>()) {
            renderer->SetSharedMaterial(volume->Material);
        }
        if (colliderFollows) {
            // Left to Update, so several uploads before it cost one collider assignment.
            colliderSharePending = true;
        }
        return;
    }
    if (Application::isPlaying() && !renderMeshCopied) {
        if (meshFilter->sharedMesh()) {
            meshFilter->SetMesh(New<Mesh>(*meshFilter->sharedMesh()));
        }
        // Set even when there was no mesh, because one made later with New is already this chunk's
        // own.
        renderMeshCopied = true;
    }
    if (Ref<Mesh> mesh = meshFilter->sharedMesh()) {
        mesh->Clear();
        meshFilter->SetSharedMesh(nullptr);
    }
    if (colliderFollows) {
        // Detached at once. A share still pending from an earlier upload then assigns null too,
        // since the filter has no mesh.
        meshCollider->SetSharedMesh(nullptr);
    }
}

void VoxelChunk::UploadColliderMesh() {
    Ref<VoxelVolume> volume = FindVolume();
    if (!volume) {
        return;
    }
    LookUpParts();
    if (!meshCollider) {
        return;
    }
    if (!data.vertices.empty()) {
        Ref<Mesh> mesh = meshCollider->sharedMesh();
        // In play the first build makes a new mesh rather than filling the one found on the
        // collider; later builds refill it.
        if (!mesh || (Application::isPlaying() && !colliderMeshCreated)) {
            mesh = New<Mesh>();
            colliderMeshCreated = Application::isPlaying() || colliderMeshCreated;
        }
        FillMesh(*mesh, data);
        mesh->RecalculateBounds();
        // The collider reads its mesh when it is assigned.
        meshCollider->SetSharedMesh(mesh);
        return;
    }
    if (Ref<Mesh> mesh = meshCollider->sharedMesh()) {
        mesh->Clear();
        meshCollider->SetSharedMesh(nullptr);
    }
}

void VoxelChunk::AssignColliderMesh() {
    LookUpParts();
    colliderSharePending = false;
    if (!meshCollider) {
        return;
    }
    // Detaching first makes the next assignment a real change even when the refilled mesh is the
    // same object.
    meshCollider->SetSharedMesh(nullptr);
    Ref<Mesh> mesh = meshFilter ? meshFilter->sharedMesh() : Ref<Mesh>();
    if (mesh) {
        mesh->RecalculateBounds();
    }
    meshCollider->SetSharedMesh(mesh);
}

}  // namespace blockbox
