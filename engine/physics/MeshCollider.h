#pragma once
// A collider shaped like a mesh. Concave (the default): the mesh's triangles in a BVH,
// hit from their front side, and hits report which triangle. Convex: the convex hull of
// the vertices, which a dynamic rigid body needs. The mesh is read when assigned; assign
// it again after changing it. Added to an object with a MeshFilter, it takes that mesh.
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;
class MeshShapeData;

class MeshCollider : public Collider {
public:
    Ref<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(Ref<Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    // ---- engine side ----
    bool RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit) const override;
    Vector3 ClosestPointOnShape(const Vector3& position) const override;
    bool reportsTriangles() const override { return !convex_; }
    std::shared_ptr<const void> shapeData() const override { return built_; }

protected:
    void OnAttached() override;
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    Bounds ComputeBounds() const override;
    void OnFrameChanged() override;

private:
    bool RaycastConcave(const Vector3& origin, const Vector3& direction, float maxDistance,
                        RaycastHit& hit) const;
    bool RaycastConvex(const Vector3& origin, const Vector3& direction, float maxDistance,
                       RaycastHit& hit) const;
    void FillTriangleHit(const std::vector<Vector3>& vertices, const int* corners,
                         const Vector3& origin, const Vector3& direction, float distance,
                         const Vector3& localPoint, RaycastHit& hit) const;

    Ref<Mesh> mesh_;
    bool convex_ = false;
    // The data the current shape was built from (shared between colliders of one mesh).
    std::shared_ptr<const MeshShapeData> data_;
    mutable std::shared_ptr<const MeshShapeData> built_;
    // Per sync: world-to-local and whether the matrix mirrors.
    Matrix4x4 worldToLocal_ = Matrix4x4::identity();
    bool mirrored_ = false;
    Bounds bounds_;
};

}  // namespace engine
