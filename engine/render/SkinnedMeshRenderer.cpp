#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinWorkers.h"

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
    // Each bone's matrix plus zero (which turns -0 into +0): what the blend gives for a
    // vertex of weight 1 on that bone and exactly 0 on the others, as long as no matrix
    // holds an infinity or NaN (0 times it would not vanish). Null when one does.
    const Affine* alone;
    const Affine* own;
    const Vector3* source;
    const Vector3* sourceNormals;
    const SkinnedMeshRenderer::Influence* influences;
    Vector3* positions;
    Vector3* normals;  // null when the mesh has none
};

void Place(const SkinJob& job, std::size_t i, const Affine& m) {
    job.positions[i] = MovePoint(m, job.source[i]);
    if (job.normals) {
        job.normals[i] = MoveDirection(m, job.sourceNormals[i]);
    }
}

// Unit() on each normal of [begin, end), four at a time where the processor has SSE: the
// same IEEE square roots and divisions, side by side instead of one after another.
void MakeUnit(Vector3* normals, std::size_t begin, std::size_t end) {
    std::size_t i = begin;
#if defined(__SSE2__)
    const __m128 tiny = _mm_set1_ps(Vector3::kEpsilon * Vector3::kEpsilon);
    const __m128 one = _mm_set1_ps(1.0f);
    for (; i + 4 <= end; i += 4) {
        alignas(16) float xs[4], ys[4], zs[4];
        for (int k = 0; k < 4; ++k) {
            xs[k] = normals[i + k].x;
            ys[k] = normals[i + k].y;
            zs[k] = normals[i + k].z;
        }
        const __m128 x = _mm_load_ps(xs);
        const __m128 y = _mm_load_ps(ys);
        const __m128 z = _mm_load_ps(zs);
        const __m128 squared =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z));
        const __m128 keep = _mm_cmpgt_ps(squared, tiny);
        const __m128 inverse = _mm_div_ps(one, _mm_sqrt_ps(squared));
        _mm_store_ps(xs, _mm_and_ps(keep, _mm_mul_ps(x, inverse)));
        _mm_store_ps(ys, _mm_and_ps(keep, _mm_mul_ps(y, inverse)));
        _mm_store_ps(zs, _mm_and_ps(keep, _mm_mul_ps(z, inverse)));
        for (int k = 0; k < 4; ++k) {
            normals[i + k] = {xs[k], ys[k], zs[k]};
        }
    }
#endif
    for (; i < end; ++i) {
        normals[i] = Unit(normals[i]);
    }
}

void SkinRange(const SkinJob& job, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const SkinnedMeshRenderer::Influence& w = job.influences[i];
        if (w.alone && job.alone) {
            Place(job, i, job.alone[w.index[0]]);
            continue;
        }
        // Blend the matrices, then transform once (same result as blending the points),
        // adding the four bones in order to zero.
        const float* m0 = job.bones[w.index[0]].data();
        const float* m1 = job.bones[w.index[1]].data();
        const float* m2 = job.bones[w.index[2]].data();
        const float* m3 = job.bones[w.index[3]].data();
        Affine blended;
        for (int e = 0; e < 12; ++e) {
            blended[e] = 0.0f + m0[e] * w.amount[0] + m1[e] * w.amount[1] + m2[e] * w.amount[2] +
                         m3[e] * w.amount[3];
        }
        const float total = 0.0f + w.amount[0] + w.amount[1] + w.amount[2] + w.amount[3];
        const Affine* result = &blended;
        if (total <= 0.0f) {
            result = job.own;
        } else if (total != 1.0f) {
            const float scale = 1.0f / total;
            for (float& e : blended) {
                e *= scale;
            }
        }
        Place(job, i, *result);
    }
    if (job.normals) {
        MakeUnit(job.normals, begin, end);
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
    // The weights as the loop reads them, made again only when the mesh or the bone count
    // changes: a missing bone becomes bone 0 at no weight, which changes no sum.
    if (influences_.size() != weights.size() || influencesVersion_ != mesh.version() ||
        influencesBoneCount_ != bones.size()) {
        influences_.resize(weights.size());
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const BoneWeight& w = weights[i];
            const int indices[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
            const float amounts[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
            for (int k = 0; k < 4; ++k) {
                const bool valid =
                    static_cast<std::size_t>(static_cast<unsigned>(indices[k])) < bones.size();
                influences_[i].index[k] = valid ? static_cast<unsigned>(indices[k]) : 0u;
                influences_[i].amount[k] = valid ? amounts[k] : 0.0f;
            }
            const float* a = influences_[i].amount;
            influences_[i].alone = a[0] == 1.0f && a[1] == 0.0f && a[2] == 0.0f && a[3] == 0.0f;
        }
        influencesVersion_ = mesh.version();
        influencesBoneCount_ = bones.size();
    }
    aloneMatrices_.resize(bones.size());
    bool finite = true;
    for (std::size_t b = 0; b < bones.size(); ++b) {
        for (int e = 0; e < 12; ++e) {
            finite = finite && std::isfinite(skinMatrices_[b][e]);
            aloneMatrices_[b][e] = 0.0f + skinMatrices_[b][e];
        }
    }
    const Affine ownAffine = AffineOf(own);
    const SkinJob job{skinMatrices_.data(), finite ? aloneMatrices_.data() : nullptr,
                      &ownAffine,           source.data(),
                      sourceNormals.data(), influences_.data(),
                      positions.data(),     normals.empty() ? nullptr : normals.data()};
    // A large mesh is cut into ranges skinned side by side. Every range writes only its
    // own vertices.
    const std::size_t count = source.size();
    const std::size_t ranges = std::min<std::size_t>(
        kMaxSkinThreads, (count + kVerticesPerThread - 1) / kVerticesPerThread);
    if (ranges <= 1) {
        SkinRange(job, 0, count);
        return;
    }
    const std::size_t step = (count + ranges - 1) / ranges;
    detail::SkinWorkers::Shared().Run(ranges, [&job, step, count](std::size_t r) {
        SkinRange(job, r * step, std::min(count, (r + 1) * step));
    });
}

void SkinnedMeshRenderer::UpdateSkinnedMesh() {
    // Skip the work when neither the mesh nor any bone moved since the last pose.
    std::vector<std::uint64_t>& versions = poseScratch_;
    versions.clear();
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
    Skin(posePositions_, poseNormals_);
    skinned_->SwapVertices(posePositions_);
    if (!poseNormals_.empty()) {
        skinned_->SwapNormals(poseNormals_);
    }
    skinned_->RecalculateBounds();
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
