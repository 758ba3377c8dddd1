#pragma once
// Draws a mesh bent by bones: each frame it is drawn, every vertex is moved by up to four
// weighted bone matrices (bone.localToWorld * bindpose[i]) on the CPU (linear blend).
#include <vector>

#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinBlend.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    // A clone shares the mesh and the bones (remapped into the cloned hierarchy).
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

    const Ref<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(const Ref<Mesh>& mesh);
    // Bone i moves the vertices weighted to bone index i; its bind pose is the mesh's
    // bindposes[i].
    std::vector<Ref<Transform>> bones;
    // Bounds are relative to this transform (the renderer's own when null).
    Ref<Transform> rootBone;
    // Culling box in the root bone's space; the mesh's bounds unless set.
    Bounds localBounds() const;
    void SetLocalBounds(const Bounds& bounds);
    // Skin even when no camera sees the bounds.
    bool updateWhenOffscreen = false;

    // The current pose into `mesh`, in this renderer's space with its scale applied.
    void BakeMesh(const Ref<Mesh>& mesh) const;

    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<detail::DrawItem>& out) override;
    void RemapReferences(const CloneMap& map) override;

private:
    // World-space positions and normals of the current pose; true when `bounds` holds
    // their box.
    bool Skin(std::vector<Vector3>& positions, std::vector<Vector3>& normals, Bounds& bounds) const;
    void UpdateSkinnedMesh();

    Ref<Mesh> sharedMesh_;
    Bounds localBounds_;
    bool customBounds_ = false;
    Ref<Mesh> skinned_;  // the pose drawn this frame, in world space
    std::uint64_t skinnedSourceVersion_ = 0;
    std::vector<std::uint64_t> poseVersions_;  // own and bones' world versions when skinned
    std::vector<std::uint64_t> poseScratch_;
    std::vector<Vector3> posePositions_, poseNormals_;  // buffers of the pose before last
    // The bone matrices of the pose and the weights as skinning reads them, kept between
    // poses.
    mutable std::vector<Matrix4x4> poseMatrices_;
    mutable detail::SkinBlend blend_;
};

}  // namespace engine
