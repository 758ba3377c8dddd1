#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/Camera.h"

namespace engine {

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
    const Transform* space = rootBone ? rootBone.get() : gameObjectPtr()->transformPtr();
    return detail::TransformBounds(localBounds(), space->localToWorldMatrix());
}

void SkinnedMeshRenderer::RemapReferences(const CloneMap& map) {
    auto remap = [&map](Ref<Transform>& ref) {
        if (!ref) {
            return;
        }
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

namespace {

// The part of a column-major matrix that moves points: columns 0 to 3 without the bottom
// row. Blending and applying these twelve numbers gives exactly what the full matrices give.
using Affine = std::array<float, 12>;

Affine AffineOf(const Matrix4x4& x) {
    return {{x.m[0], x.m[1], x.m[2], x.m[4], x.m[5], x.m[6], x.m[8], x.m[9], x.m[10], x.m[12],
             x.m[13], x.m[14]}};
}

Vector3 MovePoint(const Affine& a, const Vector3& p) {
    return {a[0] * p.x + a[3] * p.y + a[6] * p.z + a[9],
            a[1] * p.x + a[4] * p.y + a[7] * p.z + a[10],
            a[2] * p.x + a[5] * p.y + a[8] * p.z + a[11]};
}

Vector3 MoveDirection(const Affine& a, const Vector3& v) {
    return {a[0] * v.x + a[3] * v.y + a[6] * v.z, a[1] * v.x + a[4] * v.y + a[7] * v.z,
            a[2] * v.x + a[5] * v.y + a[8] * v.z};
}

// Unit length, or zero for a vector shorter than the engine's epsilon (as normalized()).
Vector3 Unit(const Vector3& v) {
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (!(squared > Vector3::kEpsilon * Vector3::kEpsilon)) {
        return Vector3::zero();
    }
    const float inverse = 1.0f / std::sqrt(squared);
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}

// Below this many vertices per range a helper thread costs more than it saves.
constexpr std::size_t kVerticesPerThread = 16384;
constexpr std::size_t kMaxSkinThreads = 4;

struct SkinJob {
    const Affine* bones;
    unsigned boneCount;
    const Affine* own;
    const Vector3* source;
    const Vector3* sourceNormals;
    const BoneWeight* weights;
    Vector3* positions;
    Vector3* normals;  // null when the mesh has none
};

void SkinRange(const SkinJob& job, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const BoneWeight& w = job.weights[i];
        const int indices[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float amounts[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        // Blend the matrices, then transform once (same result as blending the points). A
        // missing bone adds bone 0 at no weight, which changes no sum: the loop runs the
        // same four steps for every vertex and keeps no branch in it.
        Affine blended = {};
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const bool valid = static_cast<unsigned>(indices[k]) < job.boneCount;
            const float amount = valid ? amounts[k] : 0.0f;
            const Affine& m = job.bones[valid ? indices[k] : 0];
            total += amount;
            for (int e = 0; e < 12; ++e) {
                blended[e] += m[e] * amount;
            }
        }
        const Affine* result = &blended;
        if (total <= 0.0f) {
            result = job.own;
        } else if (total != 1.0f) {
            const float scale = 1.0f / total;
            for (float& e : blended) {
                e *= scale;
            }
        }
        job.positions[i] = MovePoint(*result, job.source[i]);
        if (job.normals) {
            job.normals[i] = Unit(MoveDirection(*result, job.sourceNormals[i]));
        }
    }
}

}  // namespace

void SkinnedMeshRenderer::Skin(std::vector<Vector3>& positions,
                               std::vector<Vector3>& normals) const {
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
        return;
    }
    // Bone matrices once per pose; the vertex loop below allocates nothing.
    skinMatrices_.resize(bones.size());
    for (std::size_t b = 0; b < bones.size(); ++b) {
        const Matrix4x4 bind = b < bindposes.size() ? bindposes[b] : Matrix4x4::identity();
        const Matrix4x4& world = bones[b] ? bones[b]->localToWorldMatrix() : own;
        skinMatrices_[b] = AffineOf(world * bind);
    }
    const Affine ownAffine = AffineOf(own);
    const SkinJob job{skinMatrices_.data(), static_cast<unsigned>(bones.size()),
                      &ownAffine,           source.data(),
                      sourceNormals.data(), weights.data(),
                      positions.data(),     normals.empty() ? nullptr : normals.data()};
    // A large mesh is cut into ranges skinned side by side; the calling thread takes the
    // first. Every range writes only its own vertices.
    const std::size_t count = source.size();
    const std::size_t ranges = std::min<std::size_t>(
        kMaxSkinThreads, (count + kVerticesPerThread - 1) / kVerticesPerThread);
    if (ranges <= 1) {
        SkinRange(job, 0, count);
        return;
    }
    std::array<std::thread, kMaxSkinThreads> helpers;
    const std::size_t step = (count + ranges - 1) / ranges;
    for (std::size_t r = 1; r < ranges; ++r) {
        helpers[r] =
            std::thread(SkinRange, std::cref(job), r * step, std::min(count, (r + 1) * step));
    }
    SkinRange(job, 0, step);
    for (std::size_t r = 1; r < ranges; ++r) {
        helpers[r].join();
    }
}

void SkinnedMeshRenderer::UpdateSkinnedMesh() {
    // Skip the work when neither the mesh nor any bone moved since the last pose.
    std::vector<std::uint64_t> versions;
    versions.reserve(bones.size() + 1);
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
    std::vector<Vector3> positions, normals;
    Skin(positions, normals);
    skinned_->SetVertices(std::move(positions));
    if (!normals.empty()) {
        skinned_->SetNormals(std::move(normals));
    }
    skinned_->RecalculateBounds();
    poseVersions_ = std::move(versions);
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
    Skin(positions, normals);
    // Into the renderer's space without its scale, so the baked mesh carries the scale.
    const Transform* own = gameObjectPtr()->transformPtr();
    const Matrix4x4 toLocal =
        Matrix4x4::TRS(own->position(), own->rotation(), Vector3::one()).inverse();
    for (Vector3& p : positions) {
        p = toLocal.MultiplyPoint3x4(p);
    }
    for (Vector3& n : normals) {
        n = toLocal.MultiplyVector(n).normalized();
    }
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
