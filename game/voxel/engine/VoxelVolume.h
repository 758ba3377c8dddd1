#pragma once
// A voxel model: its settings (sizes, chunk sizes, voxel size, pivot, meshing and
// collision, material, palette) and its ordered frames, of which the current one is the
// only active frame object. Look-ups and edits go to the current frame; whole-model
// operations act on every frame. A hitbox child's box collider always spans the model.
//
// Sections: engine messages and creation; frames; forwarders; whole model; particles.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "game/voxel/engine/VoxelBatch.h"
#include "game/voxel/engine/VoxelFrame.h"
#include "game/voxel/engine/VoxelMeshGenerator.h"

namespace blockbox {

enum class VoxelValueTest : int {
    Less = 0,
    LessOrEqual = 1,
    Equal = 2,
    GreaterOrEqual = 3,
    Greater = 4
};

class VoxelVolume : public engine::Behaviour {
public:
    static constexpr int paletteSize = 25;

    VoxelVolume();
    VoxelVolume(const VoxelVolume& other);
    ~VoxelVolume() override;

    // Every volume on an active object, in creation order.
    static std::vector<engine::Ref<VoxelVolume>> FindAll();

    // A model object with its hitbox child and a volume (no frames yet).
    static engine::Ref<VoxelVolume> Create(const std::string& name);
    // Whether `value` passes `test` against `threshold`; unknown tests pass nothing.
    static bool CompareValue(int value, int threshold, int test);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // ---- frames ----
    int FrameCount() const { return static_cast<int>(Frames.size()); }
    engine::Ref<VoxelFrame> GetCurrentFrame() const;
    void SetFrame(int index);
    void NextFrame();
    void PreviousFrame();
    void UpdateFrameObjects();
    void AddFrame(int index);
    void DeleteFrame();
    void MoveFrameRight();
    void MoveFrameLeft();
    void RenameFrames();
    void GenerateBasic(FrameFill fill);

    // ---- forwarders to the current frame ----
    std::optional<Voxel> GetVoxelAtWorldPosition(const engine::Vector3& world) const;
    std::optional<Voxel> GetVoxelAtArrayPosition(int x, int y, int z) const;
    engine::Vector3 SetVoxelAtWorldPosition(const engine::Vector3& world, const Voxel& voxel);
    engine::Vector3 SetVoxelStateAtWorldPosition(const engine::Vector3& world, VoxelState state);
    void SetVoxelAtArrayPosition(int x, int y, int z, const Voxel& voxel);
    void SetVoxelAtArrayPosition(const VoxelPoint& p, const Voxel& voxel);
    void SetVoxelStateAtArrayPosition(int x, int y, int z, VoxelState state);
    void SetVoxelStateAtArrayPosition(const VoxelPoint& p, VoxelState state);
    engine::Vector3 GetVoxelArrayPosition(const engine::Vector3& world) const;
    VoxelPoint GetVoxelPointAtWorldPosition(const engine::Vector3& world) const;
    engine::Vector3 GetVoxelWorldPosition(int x, int y, int z) const;
    void UpdateChunks(bool immediate);
    void UpdateAllChunks();
    void MarkAllChunksForUpdate();

    // ---- whole model ----
    void CreateChunks();
    void UpdateHitbox();
    void UpdatePivot();
    void SetCollisionMode(int mode);
    void RotateX();
    void RotateY();
    void RotateZ();
    void ScrollX(int amount, bool allFrames);
    void ScrollY(int amount, bool allFrames);
    void ScrollZ(int amount, bool allFrames);
    void UnhideAll();
    void SaveAllFrames();

    // ---- particles ----
    // Hides the active voxels within `radius` of `centre` whose value passes the test and
    // returns them (tinted by the material's colour) for the caller to emit and release.
    std::unique_ptr<VoxelBatch> Explode(int threshold, int test, const engine::Vector3& centre,
                                        float radius);
    // Every active voxel flies off from the model's origin; with `hide` they stay hidden.
    void BurstToParticles(bool hide, float speed);

    // Where chunk (i, j, k) of a frame of the sizes sits, with the volume's shading.
    ChunkBuildArgs ChunkArgs(int i, int j, int k, int xSize, int ySize, int zSize) const;

    engine::Ref<engine::Prefab> FramePrefab;
    int XChunkSize = 16;
    int YChunkSize = 16;
    int ZChunkSize = 16;
    int XSize = 32;
    int YSize = 32;
    int ZSize = 32;
    float VoxelSize = 0.1f;
    float FaceOverlap = 0.0f;
    engine::Vector3 Pivot;
    int CurrentFrame = 0;
    std::vector<engine::Ref<VoxelFrame>> Frames;
    engine::Ref<engine::BoxCollider> Hitbox;
    int MeshingMode = 0;
    int ColliderMeshingMode = 0;
    bool PreviewActive = false;
    engine::Ref<engine::Material> Material;
    engine::Ref<engine::PhysicMaterial> PhysicsMaterial;
    bool IsTrigger = false;
    // 0 no chunk colliders, 1 convex mesh colliders, anything else concave ones.
    int CollisionMode = 0;
    float OcclusionStrength = 0.2f;
    int ShadowCastingMode = 1;
    bool ReceiveShadows = true;
    int ChunkLayer = 0;
    std::vector<engine::Color> Palette;
    bool RuntimeOnly = false;
    std::unique_ptr<VoxelBatch> Batch;

private:
    engine::Ref<engine::Transform> HitboxChild() const;
    engine::Color Tint() const;
    void Turn(void (*turn)(std::vector<Voxel>&, const VoxelPoint&), int& sizeA, int& sizeB);
    template <class Step>
    void ForFrames(bool allFrames, Step step);
};

}  // namespace blockbox
