#pragma once
// Engine side: what mesh colliders share per mesh (and mesh version): a copy of its
// vertices and triangle list, Bullet's BVH over the triangles, and the convex hull's
// corners and faces for convex colliders. A thousand pieces with one mesh build one BVH.
#include <memory>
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
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;

    // The convex hull: corners, and faces split into outward-facing triangles.
    std::vector<Vector3> hullVertices;
    std::vector<int> hullTriangles;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

private:
    MeshShapeData() = default;
    void BuildHull();
};

}  // namespace engine
