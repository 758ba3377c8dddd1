#pragma once
// Engine side: what mesh colliders share per mesh (and mesh version): a copy of its
// vertices and triangle list, Bullet's BVH over the triangles, and the convex hull's
// corners and faces for convex colliders. A thousand objects sharing one mesh build one
// BVH. The BVH and the hull are each built when first asked for, since a collider needs only
// one of them and an edited chunk mesh is replaced often.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/math/Vector3.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

class Mesh;

class MeshShapeData {
public:
    // Shared data for the mesh as it is now; null (with an error logged) when the mesh
    // has no triangles or indices out of range.
    static std::shared_ptr<const MeshShapeData> For(const Mesh& mesh);
    ~MeshShapeData();

    // The mesh's vertices and all its sub-meshes' triangles, in the mesh's order, so a
    // triangle index is the mesh's triangle index.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    btBvhTriangleMeshShape& bvh() const;
    // The convex hull: corners, and faces split into outward-facing triangles.
    const std::vector<Vector3>& hullVertices() const;
    const std::vector<int>& hullTriangles() const;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

private:
    MeshShapeData() = default;
    void BuildBvh() const;
    void BuildHull() const;

    mutable std::once_flag bvhBuilt_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    mutable std::unique_ptr<btBvhTriangleMeshShape> bvh_;
    mutable std::once_flag hullBuilt_;
    mutable std::vector<Vector3> hullVertices_;
    mutable std::vector<int> hullTriangles_;
};

}  // namespace engine
