/*
 * Stores mesh geometry on the CPU, validates triangle lists and derives bounds, normals, tangents
 * and merged meshes from it. Setters replace a whole stream and then advance the change counters,
 * through Touch for a general change or TouchStream when only positions or normals were exchanged.
 * Vertices must be set before triangles, because indices are checked against the current vertex
 * count. Tangents in turn need normals and the first uv channel to be in place. There is always at
 * least one sub-mesh, possibly empty, and all sub-meshes index the same vertex streams.
 */
#include "engine/mesh/Mesh.h"

#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Empty results that the getters can return by reference for a bad index. They live at namespace
// scope so the reference stays valid after the call.
const std::vector<int> kNoTriangles;
const std::vector<Vector2> kNoUVs;
}  // namespace

// Starts with one empty sub-mesh, so sub-mesh 0 can be filled without calling SetSubMeshCount
// first.
Mesh::Mesh(NewKey key) : Object(key), subMeshes_(1) {}

// gpu_ and both counters are left out on purpose of the list and take their defaults, so the copy
// starts at version 1 with no GPU buffers. A new data field has to be added both here and in
// operator=.
Mesh::Mesh(NewKey key, const Mesh& other)
    : Object(key, other),
      vertices_(other.vertices_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      colors32_(other.colors32_),
      subMeshes_(other.subMeshes_),
      boneWeights_(other.boneWeights_),
      bindposes_(other.bindposes_),
      bounds_(other.bounds_),
      dynamic_(other.dynamic_) {
    // A built-in array cannot be copied in the initialiser list from another array, so the
    // channels are copied one by one.
    for (int i = 0; i < 4; ++i) {
        uvs_[i] = other.uvs_[i];
    }
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) {
        return *this;
    }
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    tangents_ = other.tangents_;
    for (int i = 0; i < 4; ++i) {
        uvs_[i] = other.uvs_[i];
    }
    colors32_ = other.colors32_;
    subMeshes_ = other.subMeshes_;
    boneWeights_ = other.boneWeights_;
    bindposes_ = other.bindposes_;
    bounds_ = other.bounds_;
    dynamic_ = other.dynamic_;
    // The counters go on from this mesh's own values and are not copied. Taking the other mesh's
    // number could match one already seen here and hide the change. gpu_ stays with this mesh.
    Touch();
    return *this;
}

Mesh::~Mesh() = default;

// Empties the data and gives up this mesh's share of the GPU copy. As gpu_ is a shared_ptr, the
// copy itself goes when its last owner lets go.
void Mesh::OnLifeEnded() {
    Clear(false);
    gpu_.reset();
}

void Mesh::Clear(bool /*keepVertexLayout*/) {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    for (auto& channel : uvs_) {
        channel.clear();
    }
    colors32_.clear();
    // One empty list rather than none, which keeps the minimum of one sub-mesh. The dynamic hint
    // and gpu_ are not reset.
    subMeshes_.assign(1, {});
    boneWeights_.clear();
    bindposes_.clear();
    bounds_ = Bounds();
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // The parameter is this function's own copy, so after the swap it holds the old positions and
    // frees them on return.
    SwapVertices(vertices);
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    SwapNormals(normals);
}

void Mesh::SwapVertices(std::vector<Vector3>& vertices) {
    const bool sameCount = vertices.size() == vertices_.size();
    vertices_.swap(vertices);
    // With the same count only version_ moves: version 7 and layout 5 become 8 and 5. With a
    // different count both become 8. Bounds are not recomputed here, so a pose that leaves the old
    // box needs RecalculateBounds.
    TouchStream(sameCount);
}

void Mesh::SwapNormals(std::vector<Vector3>& normals) {
    // The comparison is with the previous normals, not with the vertices. Giving normals to a mesh
    // that had none is thus a layout change.
    const bool sameCount = normals.size() == normals_.size();
    normals_.swap(normals);
    TouchStream(sameCount);
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    tangents_ = std::move(tangents);
    // Tangents have no short path like positions and normals, so even a replacement of equal
    // length counts as a layout change.
    Touch();
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel < 0 || channel > 3) {
        Debug::LogError("Mesh.SetUVs: channel " + std::to_string(channel) +
                        " is out of range (0 to 3)");
        return;
    }
    uvs_[channel] = std::move(uvs);
    Touch();
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    // Unlike SetUVs, reading a bad channel is silent and yields an empty list, the same result as
    // a channel that was never set.
    if (channel < 0 || channel > 3) {
        return kNoUVs;
    }
    return uvs_[channel];
}

// Converts into a new vector on each call. Loops should keep the result, or use colors32() to read
// the stored values without a copy.
std::vector<Color> Mesh::colors() const {
    std::vector<Color> result;
    result.reserve(colors32_.size());
    for (const Color32& c : colors32_) {
        result.emplace_back(c);
    }
    return result;
}

void Mesh::SetColors(const std::vector<Color>& colors) {
    colors32_.resize(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // The conversion rounds to 8-bit channels, so colors() may not return exactly the floats
        // given here.
        colors32_[i] = colors[i];
    }
    Touch();
}

void Mesh::SetColors(std::vector<Color32> colors) {
    colors32_ = std::move(colors);
    Touch();
}

std::vector<int> Mesh::triangles() const {
    // Indices of every sub-mesh refer to the same vertices, so the lists can simply be joined
    // without offsets. The borders between sub-meshes are lost in the result.
    if (subMeshes_.size() == 1) {
        return subMeshes_[0];
    }
    std::vector<int> all;
    for (const auto& list : subMeshes_) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    // Reduces the mesh to one empty sub-mesh first, so the others are dropped and index 0 is valid
    // for the call below.
    subMeshes_.assign(1, {});
    SetTriangles(std::move(triangles), 0, true);
}

void Mesh::SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Mesh.SetTriangles: sub-mesh " + std::to_string(submesh) +
                        " is out of range (the mesh has " + std::to_string(subMeshCount()) + ")");
        return;
    }
    // The checks all run before the list is moved in, so a refused call to this overload leaves
    // the existing triangles as they were. An empty list passes and clears the sub-mesh.
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh.SetTriangles: the index count " + std::to_string(triangles.size()) +
                        " is not a multiple of 3");
        return;
    }
    const int count = vertexCount();
    for (int index : triangles) {
        // With 3 vertices, indices 0 to 2 pass and 3 is refused. The check holds for the vertices
        // present now; replacing them later does not repeat it.
        if (index < 0 || index >= count) {
            Debug::LogError("Mesh.SetTriangles: index " + std::to_string(index) +
                            " is out of bounds (the mesh has " + std::to_string(count) +
                            " vertices)");
            return;
        }
    }
    subMeshes_[submesh] = std::move(triangles);
    if (calculateBounds) {
        RecalculateBounds();
    }
    Touch();
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Mesh.GetTriangles: sub-mesh " + std::to_string(submesh) +
                        " is out of range");
        return kNoTriangles;
    }
    return subMeshes_[submesh];
}

void Mesh::SetSubMeshCount(int count) {
    // The lower limit also stops a negative count from turning into a huge unsigned size in
    // resize. Shrinking drops the last sub-meshes, and growing appends empty ones.
    if (count < 1) {
        count = 1;
    }
    subMeshes_.resize(count);
    Touch();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    boneWeights_ = std::move(weights);
    Touch();
}

void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
    bindposes_ = std::move(bindposes);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2 to 5,
    // not 0 to 5. Every vertex counts, even one no triangle uses. The counters do not move here,
    // so callers that changed data call Touch themselves.
    Vector3 low = vertices_[0];
    Vector3 high = vertices_[0];
    for (const Vector3& v : vertices_) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    bounds_.SetMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
    for (const auto& list : subMeshes_) {
        // Writing i + 2 < size avoids size - 2, which would wrap round to a huge value for an
        // empty list.
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const int a = list[i], b = list[i + 1], c = list[i + 2];
            // Left-handed, clockwise front faces: the face normal is (b - a) x (c - a).
            Vector3 faceNormal =
                Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product's length is twice the triangle's area, so adding it unnormalised
            // gives larger faces more weight. For a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0) it
            // is (0, 1, 0), facing up. Triangles sharing an index are smoothed together; a hard
            // edge needs duplicate vertices.
            sums[a] += faceNormal;
            sums[b] += faceNormal;
            sums[c] += faceNormal;
        }
    }
    for (Vector3& n : sums) {
        // A vertex that no triangle uses still has a zero sum and keeps a zero normal.
        n = n.normalized();
    }
    normals_ = std::move(sums);
    Touch();
}

void Mesh::RecalculateTangents() {
    const auto& uv0 = uvs_[0];
    // Both streams are indexed by vertex below, so they must match the vertex count exactly. When
    // they do not, the old tangents stay.
    if (uv0.size() != vertices_.size() || normals_.size() != vertices_.size()) {
        Debug::LogWarning("Mesh.RecalculateTangents needs uv and normals for every vertex");
        return;
    }
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
    for (const auto& list : subMeshes_) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const int a = list[i], b = list[i + 1], c = list[i + 2];
            Vector3 e1 = vertices_[b] - vertices_[a];
            Vector3 e2 = vertices_[c] - vertices_[a];
            Vector2 d1 = uv0[b] - uv0[a];
            Vector2 d2 = uv0[c] - uv0[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            // The determinant is twice the signed area of the triangle in uv space. When it is
            // near zero, as with three equal uvs, u has no direction and the triangle is left out.
            if (Mathf::Abs(det) < 1e-12f) {
                continue;
            }
            // Solves e1 = d1.x * T + d1.y * B and e2 = d2.x * T + d2.y * B for T. With e1 = (2, 0,
            // 0), e2 = (0, 0, 2), d1 = (0.5, 0) and d2 = (0, 0.5), det is 0.25 and T is (4, 0, 0).
            Vector3 t = (e1 * d2.y - e2 * d1.y) / det;
            sums[a] += t;
            sums[b] += t;
            sums[c] += t;
        }
    }
    tangents_.resize(vertices_.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
        Vector3 n = normals_[i];
        // Removes the part along the normal so the tangent lies in the surface: n = (0, 1, 0) and
        // a sum of (4, 1, 0) give (1, 0, 0). This relies on unit normals. A vertex without a
        // usable triangle gets a zero tangent.
        Vector3 t = (sums[i] - n * Vector3::Dot(n, sums[i])).normalized();
        tangents_[i] = Vector4(t.x, t.y, t.z, 1.0f);
    }
    Touch();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes,
                         bool useMatrices) {
    // Everything is gathered in locals and moved in at the end, so this mesh may itself be one of
    // the sources.
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uvs[4];
    std::vector<Color32> colors;
    std::vector<std::vector<int>> lists;
    if (mergeSubMeshes) {
        lists.resize(1);
    }
    // A stream is kept when any part has it; parts without it are filled with defaults.
    bool anyNormals = false, anyTangents = false, anyColors = false, anyUV[4] = {};
    // This needs its own pass: if only the second part has normals, the first must already be
    // filled with defaults when it is added, or the streams would lose step with the vertices.
    for (const auto& part : instances) {
        if (!part.mesh) {
            continue;
        }
        anyNormals |= !part.mesh->normals_.empty();
        anyTangents |= !part.mesh->tangents_.empty();
        anyColors |= !part.mesh->colors32_.empty();
        for (int c = 0; c < 4; ++c) {
            anyUV[c] |= !part.mesh->uvs_[c].empty();
        }
    }
    for (const auto& part : instances) {
        // A skipped instance adds no sub-mesh, so without merging the later sub-mesh numbers can
        // be lower than the instance numbers.
        if (!part.mesh) {
            Debug::LogWarning("Mesh.CombineMeshes: skipping an instance without a mesh");
            continue;
        }
        const Mesh& source = *part.mesh;
        // Taken before this part's vertices are added, it is the offset for its indices. After a
        // part of 4 vertices, index 2 of the next one becomes 6.
        const std::size_t base = vertices.size();
        const std::size_t n = source.vertices_.size();
        const Matrix4x4& m = part.transform;
        // Normals go through the inverse transpose so non-uniform scale keeps them right.
        const Matrix4x4 normalMatrix = m.inverse().transpose();
        for (std::size_t i = 0; i < n; ++i) {
            vertices.push_back(useMatrices ? m.MultiplyPoint3x4(source.vertices_[i])
                                           : source.vertices_[i]);
        }
        if (anyNormals) {
            for (std::size_t i = 0; i < n; ++i) {
                // The size test covers a missing stream as well as one shorter than the vertices,
                // so exactly n normals are added either way.
                Vector3 normal = i < source.normals_.size() ? source.normals_[i] : Vector3::up();
                normals.push_back(useMatrices ? normalMatrix.MultiplyVector(normal).normalized()
                                              : normal);
            }
        }
        if (anyTangents) {
            for (std::size_t i = 0; i < n; ++i) {
                Vector4 t = i < source.tangents_.size() ? source.tangents_[i]
                                                        : Vector4(1.0f, 0.0f, 0.0f, 1.0f);
                // Tangents lie in the surface and follow the matrix itself, not the inverse
                // transpose used for normals. The conversion drops w, which is put back unchanged
                // below.
                Vector3 d = useMatrices ? m.MultiplyVector(Vector3(t)).normalized() : Vector3(t);
                tangents.emplace_back(d.x, d.y, d.z, t.w);
            }
        }
        if (anyColors) {
            for (std::size_t i = 0; i < n; ++i) {
                colors.push_back(i < source.colors32_.size() ? source.colors32_[i]
                                                             : Color32(255, 255, 255, 255));
            }
        }
        for (int c = 0; c < 4; ++c) {
            if (anyUV[c]) {
                for (std::size_t i = 0; i < n; ++i) {
                    uvs[c].push_back(i < source.uvs_[c].size() ? source.uvs_[c][i]
                                                               : Vector2::zero());
                }
            }
        }
        // A mirroring matrix flips the winding; swap two corners to keep faces outward.
        const bool flip = useMatrices && m.determinant() < 0.0f;
        // Adds whole triangles with the offset applied. With base 4, the triangle 0, 1, 2 becomes
        // 4, 5, 6, or 4, 6, 5 when flipped.
        auto append = [&](const std::vector<int>& from, std::vector<int>& to) {
            for (std::size_t i = 0; i + 2 < from.size(); i += 3) {
                to.push_back(static_cast<int>(base) + from[i]);
                to.push_back(static_cast<int>(base) + from[flip ? i + 2 : i + 1]);
                to.push_back(static_cast<int>(base) + from[flip ? i + 1 : i + 2]);
            }
        };
        if (part.subMeshIndex >= source.subMeshCount()) {
            Debug::LogWarning("Mesh.CombineMeshes: sub-mesh index " +
                              std::to_string(part.subMeshIndex) + " is out of range");
            continue;
        }
        if (part.subMeshIndex < 0) {
            for (const auto& list : source.subMeshes_) {
                if (!mergeSubMeshes) {
                    lists.emplace_back();
                }
                // back() is the single shared list when merging, and otherwise the one just added
                // for this sub-mesh.
                append(list, lists.back());
            }
        } else {
            if (!mergeSubMeshes) {
                lists.emplace_back();
            }
            append(source.subMeshes_[part.subMeshIndex], lists.back());
        }
    }
    // Without merging, no usable instance means no list at all; this restores the minimum of one
    // sub-mesh.
    if (lists.empty()) {
        lists.resize(1);
    }
    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    tangents_ = std::move(tangents);
    for (int c = 0; c < 4; ++c) {
        uvs_[c] = std::move(uvs[c]);
    }
    colors32_ = std::move(colors);
    subMeshes_ = std::move(lists);
    // Skinning data is not combined. The old weights belong to the replaced vertices, so they are
    // dropped along with the bind poses.
    boneWeights_.clear();
    bindposes_.clear();
    RecalculateBounds();
    Touch();
}

}  // namespace engine
