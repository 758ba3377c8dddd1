#pragma once
// One animation frame of a voxel model: the voxel array (x fastest: x + X * (y + Y * z))
// and the chunk objects that draw it, under a holder child of the frame object. It answers
// look-ups by array and world position, queues exactly the chunks an edit affects and
// rebuilds them once per engine frame, and offers whole-frame edits.
//
// Sections: engine messages; look-ups; edits; whole-frame operations; serialisation;
// chunks.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/voxel/engine/Voxel.h"
#include "game/voxel/engine/VoxelPoint.h"

namespace blockbox {

class VoxelChunk;
class VoxelVolume;

enum class FrameFill : int { Solid = 0, Floor = 1 };

class VoxelFrame : public engine::Behaviour {
public:
    // A frame object with its chunk holder child.
    static engine::Ref<engine::GameObject> CreateObject();
    // The texts of chunk (i, j, k)'s name.
    static std::string ChunkName(int i, int j, int k);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void Update() override;

    // ---- look-ups ----
    std::optional<Voxel> GetVoxelAtArrayPosition(int x, int y, int z) const;
    // Through the cached world-to-local matrix (the transform as of the last Update).
    std::optional<Voxel> GetVoxelAtWorldPosition(const engine::Vector3& world) const;
    bool IsLocalPositionInBounds(const engine::Vector3& local) const;
    // Truncated indices through the transform's live inverse; no bounds check.
    engine::Vector3 GetVoxelArrayPosition(const engine::Vector3& world) const;
    VoxelPoint GetVoxelPointAtWorldPosition(const engine::Vector3& world) const;
    // The world position of the voxel's centre.
    engine::Vector3 GetVoxelWorldPosition(int x, int y, int z) const;

    // ---- edits (positions outside the frame are ignored) ----
    void SetVoxelAtArrayPosition(int x, int y, int z, const Voxel& voxel);
    void SetVoxelAtArrayPosition(const VoxelPoint& p, const Voxel& voxel) {
        SetVoxelAtArrayPosition(p.X, p.Y, p.Z, voxel);
    }
    void SetVoxelStateAtArrayPosition(int x, int y, int z, VoxelState state);
    void SetVoxelStateAtArrayPosition(const VoxelPoint& p, VoxelState state) {
        SetVoxelStateAtArrayPosition(p.X, p.Y, p.Z, state);
    }
    engine::Vector3 SetVoxelAtWorldPosition(const engine::Vector3& world, const Voxel& voxel);
    engine::Vector3 SetVoxelStateAtWorldPosition(const engine::Vector3& world, VoxelState state);
    void UnhideAll();

    // ---- whole-frame operations ----
    void GenerateBasic(FrameFill fill);
    void InitialiseEmpty();
    // Copies a frame of the same sizes; without a source the frame keeps its voxels.
    void InitialiseFrom(const engine::Ref<VoxelFrame>& source);
    void ScrollX(int amount);
    void ScrollY(int amount);
    void ScrollZ(int amount);

    // ---- serialisation ----
    std::vector<std::uint8_t> Serialise() const;
    // Replaces Voxels with the decoded bytes (the frame's own sizes); throws
    // VoxelFrameBytesError and keeps Voxels when the bytes do not fit.
    void Deserialise(const std::vector<std::uint8_t>& bytes);
    // Refreshes StoredBytes outside play mode (inert while the game runs).
    void SaveForSerialisation();
    // Rebuilds Voxels from StoredBytes; on failure logs and keeps Voxels.
    void RestoreFromStoredBytes();

    // ---- chunks ----
    void CreateChunks();
    void FindChunks();
    void UpdateAllChunks();
    void UpdateChunks(bool immediate);
    void AddChunkToUpdateList(int i, int j, int k);
    void MarkChunkAtArrayPosition(int x, int y, int z);
    void MarkAllChunksForUpdate();
    void UpdateColliders();
    void DestroyColliders();
    void UpdateTransformCache();
    void UpdateChunkHolderPivot();

    bool HasChunks() const { return chunksMade_; }
    engine::Ref<VoxelChunk> ChunkAt(int i, int j, int k) const;
    int ChunkCountX() const { return chunkCount_[0]; }
    int ChunkCountY() const { return chunkCount_[1]; }
    int ChunkCountZ() const { return chunkCount_[2]; }
    engine::Ref<engine::Transform> ChunkHolder() const;
    // What chunk meshes are built from: PreviewVoxels when it holds any, else Voxels.
    const std::vector<Voxel>& MeshSource() const;

    engine::Ref<engine::Prefab> ChunkPrefab;
    engine::Ref<VoxelVolume> ParentVolume;
    // Empty stands for no array.
    std::vector<Voxel> Voxels;
    std::vector<Voxel> PreviewVoxels;
    int XSize = 32;
    int YSize = 32;
    int ZSize = 32;
    std::vector<std::uint8_t> StoredBytes;
    std::vector<VoxelPoint> ChunksToUpdate;

private:
    void QueueEditedChunks(int x, int y, int z);
    void ScrollAxis(int axis, int amount);
    void AllocateChunkArray();
    // Fills the chunk array from the chunk objects; false when they had to be made anew
    // (and were built whole).
    bool LookUpChunks();
    void DestroyChunkObjects();
    bool InFrame(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < XSize && y < YSize && z < ZSize;
    }
    std::size_t IndexOf(int x, int y, int z) const {
        return static_cast<std::size_t>(x) +
               static_cast<std::size_t>(XSize) *
                   (static_cast<std::size_t>(y) + static_cast<std::size_t>(YSize) * z);
    }

    std::vector<engine::Ref<VoxelChunk>> chunks_;
    int chunkCount_[3] = {0, 0, 0};
    bool chunksMade_ = false;
    engine::Quaternion lastRotation_ = engine::Quaternion::identity();
    engine::Vector3 lastPosition_;
    engine::Matrix4x4 worldToLocal_ = engine::Matrix4x4::identity();
};

}  // namespace blockbox
