#pragma once
// Geometry asset: vertex streams, 32-bit triangle lists per sub-mesh, skinning data.
// Every change bumps `version()` so the renderer re-uploads lazily at draw time; the
// mesh itself never touches the GPU.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Mesh;

// Up to four bones per vertex; weights should add up to 1.
struct BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
};

// One piece of a CombineMeshes call: the mesh, where it goes, which sub-mesh to take
// (-1 takes all of them).
struct CombineInstance {
    Ref<Mesh> mesh;
    Matrix4x4 transform = Matrix4x4::identity();
    int subMeshIndex = 0;
};

namespace detail {
struct GpuMesh;
}

class Mesh : public Object {
public:
    explicit Mesh(NewKey key);
    // A copy has the same data and its own GPU buffers.
    Mesh(NewKey key, const Mesh& other);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh& other);
    ~Mesh() override;

    // Removes all vertex data and triangles; the sub-mesh count goes back to 1.
    void Clear(bool keepVertexLayout = true);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    // Exchanges the positions (or normals) with the buffer given, which then holds the old
    // ones: a pose written every frame reuses the last frame's buffer.
    void SwapVertices(std::vector<Vector3>& vertices);
    void SwapNormals(std::vector<Vector3>& normals);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents);

    // Channel 0 is uv, channel 1 uv2 (a palette texel, say), up to channel 3.
    const std::vector<Vector2>& uv() const { return uvs_[0]; }
    const std::vector<Vector2>& uv2() const { return uvs_[1]; }
    void SetUV(std::vector<Vector2> uv) { SetUVs(0, std::move(uv)); }
    void SetUV2(std::vector<Vector2> uv2) { SetUVs(1, std::move(uv2)); }
    void SetUVs(int channel, std::vector<Vector2> uvs);
    const std::vector<Vector2>& GetUVs(int channel) const;

    // Colours are kept as 8-bit channels (what the GPU reads).
    std::vector<Color> colors() const;
    const std::vector<Color32>& colors32() const { return colors32_; }
    void SetColors(const std::vector<Color>& colors);
    void SetColors(std::vector<Color32> colors);
    void SetColors32(std::vector<Color32> colors) { SetColors(std::move(colors)); }

    // All sub-meshes' triangles, one after another.
    std::vector<int> triangles() const;
    // Replaces everything with one sub-mesh.
    void SetTriangles(std::vector<int> triangles);
    void SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds = true);
    const std::vector<int>& GetTriangles(int submesh) const;
    const std::vector<int>& GetIndices(int submesh) const { return GetTriangles(submesh); }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);

    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights);
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> bindposes);

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted average of its faces' normals.
    void RecalculateNormals();
    // Tangents along uv's u direction, for completeness; the built-in shaders ignore them.
    void RecalculateTangents();

    // Merges the instances into this mesh. With mergeSubMeshes every triangle goes into one
    // sub-mesh; otherwise each instance's sub-mesh becomes one of ours.
    void CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes = true,
                       bool useMatrices = true);

    // A hint that the mesh changes often (the GPU buffer is then made for streaming).
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    // Grows with every change of the data; the renderer uploads when it differs.
    std::uint64_t version() const { return version_; }
    // Grows with every change except new positions or normals of the same count; while it
    // stays, the renderer re-sends only those two streams.
    std::uint64_t layoutVersion() const { return layoutVersion_; }

    // Renderer side: the GPU copy, made and kept by the OpenGL backend.
    std::shared_ptr<detail::GpuMesh>& gpu() const { return gpu_; }

protected:
    void OnLifeEnded() override;

private:
    void Touch() { layoutVersion_ = ++version_; }
    void TouchStream(bool sameCount) {
        ++version_;
        if (!sameCount) {
            layoutVersion_ = version_;
        }
    }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uvs_[4];
    std::vector<Color32> colors32_;
    std::vector<std::vector<int>> subMeshes_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    Bounds bounds_;
    bool dynamic_ = false;
    std::uint64_t version_ = 1;
    std::uint64_t layoutVersion_ = 1;
    mutable std::shared_ptr<detail::GpuMesh> gpu_;
};

}  // namespace engine
