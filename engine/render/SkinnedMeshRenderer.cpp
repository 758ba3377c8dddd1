/*
 * Poses a mesh by its bones in world space, to draw it or to bake it into another mesh. For
 * drawing, UpdateSkinnedMesh refreshes the posed copy skinned_ when a version number shows a
 * change, and CollectDraws passes it on with an identity matrix because its vertices are already
 * in world space. Skin does the posing for both uses: it builds a matrix per bone, then calls
 * Prepare, SetPose and Skin on blend_ in that order. Baking fills vectors of its own but shares
 * blend_ and poseMatrices_ with drawing.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/Camera.h"

namespace engine {

// The posed mesh and its recorded versions are left out, so two renderers do not write their poses
// into one skinned_.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other),
      bones(other.bones),
      rootBone(other.rootBone),
      updateWhenOffscreen(other.updateWhenOffscreen),
      sharedMesh_(other.sharedMesh_),
      localBounds_(other.localBounds_),
      customBounds_(other.customBounds_) {}

void SkinnedMeshRenderer::SetSharedMesh(const Ref<Mesh>& mesh) {
    sharedMesh_ = mesh;
    skinnedSourceVersion_ = 0;
}

Bounds SkinnedMeshRenderer::localBounds() const {
    if (customBounds_ || !sharedMesh_) {
        return localBounds_;
    }
    return sharedMesh_->bounds();
}

void SkinnedMeshRenderer::SetLocalBounds(const Bounds& bounds) {
    localBounds_ = bounds;
    customBounds_ = true;
}

Bounds SkinnedMeshRenderer::bounds() const {
    // The box is moved as a whole and not fitted to the pose: a limb swung outside it does not
    // widen it.
    const Transform* space = rootBone ? rootBone.get() : gameObjectPtr()->transformPtr();
    return detail::TransformBounds(localBounds(), space->localToWorldMatrix());
}

void SkinnedMeshRenderer::RemapReferences(const CloneMap& map) {
    auto remap = [&map](Ref<Transform>& ref) {
        if (!ref) {
            return;
        }
        // A transform absent from the map was not cloned with this renderer, so the reference to
        // the original stays.
        auto found = map.find(ref.get());
        if (found != map.end()) {
            ref = Ref<Transform>(static_cast<Transform*>(found->second));
        }
    };
    for (auto& bone : bones) {
        remap(bone);
    }
    remap(rootBone);
}

bool SkinnedMeshRenderer::Skin(std::vector<Vector3>& positions, std::vector<Vector3>& normals,
                               Bounds& bounds) const {
    // Needs a shared mesh; both callers check for one first.
    const Mesh& mesh = *sharedMesh_;
    const auto& source = mesh.vertices();
    const auto& sourceNormals = mesh.normals();
    const auto& weights = mesh.boneWeights();
    const auto& bindposes = mesh.bindposes();
    const Matrix4x4& own = gameObjectPtr()->transformPtr()->localToWorldMatrix();
    positions.resize(source.size());
    normals.resize(sourceNormals.size() == source.size() ? source.size() : 0);

    if (weights.size() != source.size() || bones.empty()) {
        // Nothing to blend: the mesh follows the renderer's transform.
        for (std::size_t i = 0; i < source.size(); ++i) {
            positions[i] = own.MultiplyPoint3x4(source[i]);
        }
        for (std::size_t i = 0; i < normals.size(); ++i) {
            normals[i] = own.MultiplyVector(sourceNormals[i]).normalized();
        }
        return false;
    }
    // Bone matrices once per pose; the vertex loop allocates nothing.
    poseMatrices_.resize(bones.size());
    for (std::size_t b = 0; b < bones.size(); ++b) {
        // The bind pose applies first, then the bone's world matrix. With three bones and two bind
        // poses, bone 2 gets identity; an empty bone slot follows the renderer.
        const Matrix4x4 bind = b < bindposes.size() ? bindposes[b] : Matrix4x4::identity();
        const Matrix4x4& world = bones[b] ? bones[b]->localToWorldMatrix() : own;
        poseMatrices_[b] = world * bind;
    }
    blend_.Prepare(mesh, bones.size());
    blend_.SetPose(poseMatrices_, own);
    return blend_.Skin(mesh, positions, normals, bounds);
}

void SkinnedMeshRenderer::UpdateSkinnedMesh() {
    // Skip the work when neither the mesh nor any bone moved since the last pose.
    std::vector<std::uint64_t>& versions = poseScratch_;
    versions.clear();
    // The renderer's version comes first, then one entry per bone slot, so two bones give three
    // entries and a change in the number of bones also counts as a new pose.
    versions.push_back(gameObjectPtr()->transformPtr()->worldVersion());
    for (const auto& bone : bones) {
        versions.push_back(bone ? bone->worldVersion() : 0);
    }
    if (skinned_ && skinnedSourceVersion_ == sharedMesh_->version() && versions == poseVersions_) {
        return;
    }
    if (!skinned_ || skinnedSourceVersion_ != sharedMesh_->version()) {
        // Topology, uv and colours come from the shared mesh once; poses change per frame.
        skinned_ = New<Mesh>(*sharedMesh_);
        skinned_->name = sharedMesh_->name + " (Skinned)";
        skinned_->SetBoneWeights({});
        skinned_->MarkDynamic();
        skinnedSourceVersion_ = sharedMesh_->version();
    }
    // The pose goes into the buffers of the pose before last, swapped with the mesh's: no
    // allocation per frame, and the same counts leave the mesh's layout as it was.
    Bounds box;
    const bool boxed = Skin(posePositions_, poseNormals_, box);
    skinned_->SwapVertices(posePositions_);
    // Without a normal for every vertex there is nothing to swap in, and the copy keeps the
    // normals it was made with.
    if (!poseNormals_.empty()) {
        skinned_->SwapNormals(poseNormals_);
    }
    if (boxed) {
        skinned_->SetBounds(box);
    } else {
        // Skin gave no box, as happens when it took the plain loop or had no bones to blend.
        skinned_->RecalculateBounds();
    }
    poseVersions_.swap(versions);
}

void SkinnedMeshRenderer::CollectDraws(const Camera& camera, std::vector<detail::DrawItem>& out) {
    if (!sharedMesh_ || sharedMesh_->vertexCount() == 0) {
        return;
    }
    UpdateSkinnedMesh();
    AddMeshItems(camera, skinned_.get(), Matrix4x4::identity(), out);
}

void SkinnedMeshRenderer::BakeMesh(const Ref<Mesh>& mesh) const {
    if (!mesh) {
        return;
    }
    if (!sharedMesh_) {
        mesh->Clear();
        return;
    }
    std::vector<Vector3> positions, normals;
    Bounds unused;
    Skin(positions, normals, unused);
    // Into the renderer's space without its scale, so the baked mesh carries the scale.
    const Transform* own = gameObjectPtr()->transformPtr();
    // For example, a boneless renderer at x = 5 with scale 2 puts a vertex at x = 1 at world x =
    // 7, and this matrix brings it to 2.
    const Matrix4x4 toLocal =
        Matrix4x4::TRS(own->position(), own->rotation(), Vector3::one()).inverse();
    for (Vector3& p : positions) {
        p = toLocal.MultiplyPoint3x4(p);
    }
    for (Vector3& n : normals) {
        n = toLocal.MultiplyVector(n).normalized();
    }
    // The assignment below replaces the whole mesh, its name included.
    const std::string bakedName = mesh->name;
    *mesh = *sharedMesh_;
    mesh->name = bakedName;
    mesh->SetBoneWeights({});
    mesh->SetBindposes({});
    mesh->SetVertices(std::move(positions));
    if (!normals.empty()) {
        mesh->SetNormals(std::move(normals));
    }
    mesh->RecalculateBounds();
}

}  // namespace engine
