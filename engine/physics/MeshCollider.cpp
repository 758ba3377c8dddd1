/*
 * Builds the Bullet shape of a mesh for the simulation, and answers raycasts, closest points and
 * bounds directly from the shared mesh data. OnFrameChanged caches the inverse matrix, the
 * mirroring and the world bounds that the queries read, so it has to run after the transform, the
 * mesh or the convex setting changes and before the next query. Raycasts move the ray into mesh
 * space, pick a triangle there and let FillTriangleHit express the result in world space. Without
 * usable mesh data there is no shape and rays miss.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshShapeData.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {
namespace {

using bullet::ToBullet;

// The nearest front-facing triangle along a segment in the mesh's own space.
class NearestTriangle : public btTriangleRaycastCallback {
public:
    // Mirroring reverses the winding seen in the world, so the sign turns the local cross product
    // back to the side that is the front there.
    NearestTriangle(const btVector3& from, const btVector3& to, const MeshShapeData& data,
                    bool mirrored)
        : btTriangleRaycastCallback(from, to, kF_KeepUnflippedNormal),
          data_(data),
          direction_(to - from),
          frontSign_(mirrored ? -1.0f : 1.0f) {}

    // Bullet takes the returned value as the new limit for later triangles. Returning the hit's
    // fraction narrows the search, so the last accepted triangle is the nearest; returning the old
    // limit ignores a back face without hiding what lies behind it.
    btScalar reportHit(const btVector3&, btScalar hitFraction, int, int triangleIndex) override {
        const int* corners = &data_.triangles[3 * triangleIndex];
        const Vector3& a = data_.vertices[corners[0]];
        Vector3 front =
            Vector3::Cross(data_.vertices[corners[1]] - a, data_.vertices[corners[2]] - a) *
            frontSign_;
        // A triangle seen exactly edge-on gives 0 and counts as a back face.
        bool backFace = Vector3::Dot(front, bullet::FromBullet(direction_)) >= 0.0f;
        if (backFace && !hitsBackfaces) {
            return m_hitFraction;
        }
        triangle = triangleIndex;
        return hitFraction;
    }

    bool hitsBackfaces = false;
    int triangle = -1;

private:
    const MeshShapeData& data_;
    btVector3 direction_;
    float frontSign_;
};

// Weights of a, b and c that add up to 1 and rebuild p, found by solving p - a = v * (b - a) + w *
// (c - a) with dot products. For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and p = (0.25, 0.5,
// 0), v is 0.25 and w is 0.5, so the result is (0.25, 0.25, 0.5).
Vector3 Barycentric(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 v0 = b - a;
    Vector3 v1 = c - a;
    Vector3 v2 = p - a;
    float d00 = Vector3::Dot(v0, v0);
    float d01 = Vector3::Dot(v0, v1);
    float d11 = Vector3::Dot(v1, v1);
    float d20 = Vector3::Dot(v2, v0);
    float d21 = Vector3::Dot(v2, v1);
    float denominator = d00 * d11 - d01 * d01;
    // The denominator is four times the squared area; a triangle shrunk to a line or point would
    // divide by almost zero, so corner a gets the whole weight.
    if (std::fabs(denominator) < 1e-20f) {
        return {1.0f, 0.0f, 0.0f};
    }
    float v = (d11 * d20 - d01 * d21) / denominator;
    float w = (d00 * d21 - d01 * d20) / denominator;
    return {1.0f - v - w, v, w};
}

}  // namespace

void MeshCollider::OnAttached() {
    if (mesh_) {
        return;  // a clone keeps its original's mesh
    }
    if (auto filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh()) {
        SetSharedMesh(filter->sharedMesh());
    }
}

void MeshCollider::SetSharedMesh(Ref<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // The data is null for a mesh that For() rejects; mesh_ still names that mesh, but the
    // collider then has no shape.
    data_ = mesh_ ? MeshShapeData::For(*mesh_) : nullptr;
    MarkShapeDirty();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) {
        return;
    }
    convex_ = convex;
    MarkShapeDirty();
}

void MeshCollider::OnFrameChanged() {
    const Matrix4x4& matrix = frame().matrix;
    worldToLocal_ = matrix.inverse();
    mirrored_ = matrix.determinant() < 0.0f;
    const std::vector<Vector3>* points = nullptr;
    // Asking for the hull vertices builds the hull on first use, so a concave collider never pays
    // for it here.
    if (data_) {
        points = convex_ ? &data_->hullVertices() : &data_->vertices;
    }
    if (!points || points->empty()) {
        // With nothing to enclose, the bounds shrink to a point at the object's position.
        bounds_ = Bounds(frame().position, Vector3::zero());
        return;
    }
    Vector3 first = matrix.MultiplyPoint3x4(points->front());
    Vector3 min = first;
    Vector3 max = first;
    // Transforming the points themselves, not the corners of a local box, keeps the bounds tight
    // under rotation.
    for (const Vector3& point : *points) {
        Vector3 world = matrix.MultiplyPoint3x4(point);
        min = Vector3::Min(min, world);
        max = Vector3::Max(max, world);
    }
    bounds_.SetMinMax(min, max);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape() const {
    // The concave shape refers to the BVH inside this data. Holding it separately from data_ keeps
    // it alive after SetSharedMesh has moved data_ on to another mesh.
    built_ = data_;
    if (!data_) {
        return nullptr;
    }
    const Vector3& scale = frame().scale;
    if (!convex_) {
        if (body() && !body()->isKinematic() && !isTrigger()) {
            Debug::LogWarning("MeshCollider on \"" + gameObjectPtr()->name +
                              "\": a concave mesh on a moving rigid body does not collide "
                              "well; set convex");
        }
        // The scale sits in a thin wrapper, so colliders of different sizes share one BVH.
        return std::make_unique<btScaledBvhTriangleMeshShape>(&data_->bvh(), ToBullet(scale));
    }
    // The hull of the scaled corners, shrunk by Bullet's margin so that hull plus margin
    // is the mesh's true size.
    std::vector<Vector3> scaled;
    scaled.reserve(data_->hullVertices().size());
    Vector3 min = Vector3::positiveInfinity();
    Vector3 max = Vector3::negativeInfinity();
    for (const Vector3& v : data_->hullVertices()) {
        // Scale goes into the points and not onto the finished shape, so the margin below is
        // measured in scaled units.
        scaled.push_back(Vector3::Scale(v, scale));
        min = Vector3::Min(min, scaled.back());
        max = Vector3::Max(max, scaled.back());
    }
    Vector3 size = max - min;
    // A tenth of the thinnest side, at most 0.04: a side of 0.2 gives 0.02, a side of 1 gives
    // 0.04, and a flat mesh gives 0. Without any corners the size is negative infinity, which also
    // clamps to 0.
    float margin = std::clamp(std::min({size.x, size.y, size.z}) * 0.1f, 0.0f, 0.04f);
    btConvexHullComputer hull;
    hull.compute(reinterpret_cast<const float*>(scaled.data()), static_cast<int>(sizeof(Vector3)),
                 static_cast<int>(scaled.size()), margin, 0.1f);
    auto shape = std::make_unique<btConvexHullShape>();
    // No vertices come back when shrinking leaves nothing or there was no input; the unshrunk
    // corners then serve, with no margin to make them larger.
    if (hull.vertices.size() == 0) {
        for (const Vector3& v : scaled) {
            shape->addPoint(ToBullet(v), false);
        }
        margin = 0.0f;
    } else {
        for (int i = 0; i < hull.vertices.size(); ++i) {
            shape->addPoint(hull.vertices[i], false);
        }
    }
    // The points were added with false, which puts off the bounding box update; it is done once
    // here.
    shape->recalcLocalAabb();
    shape->setMargin(margin);
    return shape;
}

bool MeshCollider::RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                                RaycastHit& hit) const {
    if (!data_) {
        return false;
    }
    return convex_ ? RaycastConvex(origin, direction, maxDistance, hit)
                   : RaycastConcave(origin, direction, maxDistance, hit);
}

bool MeshCollider::RaycastConcave(const Vector3& origin, const Vector3& direction,
                                  float maxDistance, RaycastHit& hit) const {
    // The segment in the mesh's space keeps its parameter, so fractions carry over.
    Vector3 localFrom = worldToLocal_.MultiplyPoint3x4(origin);
    // The end point is computed from maxDistance, so the length has to be finite.
    Vector3 localTo = worldToLocal_.MultiplyPoint3x4(origin + direction * maxDistance);
    NearestTriangle nearest(ToBullet(localFrom), ToBullet(localTo), *data_, mirrored_);
    nearest.hitsBackfaces = Physics::queriesHitBackfaces;
    data_->bvh().performRaycast(&nearest, ToBullet(localFrom), ToBullet(localTo));
    if (nearest.triangle < 0) {
        return false;
    }
    // A fraction of 0.25 on a ray of length 8 means a world distance of 2, whatever the object's
    // scale.
    float fraction = nearest.m_hitFraction;
    Vector3 localPoint = localFrom + (localTo - localFrom) * fraction;
    FillTriangleHit(data_->vertices, &data_->triangles[3 * nearest.triangle], origin, direction,
                    fraction * maxDistance, localPoint, hit);
    hit.triangleIndex = nearest.triangle;
    return true;
}

bool MeshCollider::RaycastConvex(const Vector3& origin, const Vector3& direction, float maxDistance,
                                 RaycastHit& hit) const {
    // Entering the hull: the nearest front-facing hull triangle; none from inside.
    Vector3 localOrigin = worldToLocal_.MultiplyPoint3x4(origin);
    // Left unnormalized on purpose of units: under a scale of 2, (0, 0, 1) becomes (0, 0, 0.5), so
    // a local depth of 1.5 is reached at 3, which is the world distance.
    Vector3 localDirection = worldToLocal_.MultiplyVector(direction);
    const std::vector<Vector3>& vertices = data_->hullVertices();
    const std::vector<int>& triangles = data_->hullTriangles();
    float sign = mirrored_ ? -1.0f : 1.0f;
    float best = maxDistance;
    // An offset into the index list, a multiple of 3, not a triangle number.
    int bestTriangle = -1;
    // Holds until the origin lies in front of some face plane; an origin exactly on the surface
    // still counts as inside.
    bool inside = !triangles.empty();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3& a = vertices[triangles[t]];
        const Vector3& b = vertices[triangles[t + 1]];
        const Vector3& c = vertices[triangles[t + 2]];
        Vector3 outward = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(outward, localOrigin - a) > 0.0f) {
            inside = false;
        }
        if (Vector3::Dot(outward, localDirection) * sign >= 0.0f) {
            continue;
        }
        float distance, u, v;
        if (geometry::RayTriangle(localOrigin, localDirection, a, b, c, distance, u, v) &&
            distance <= best) {
            best = distance;
            bestTriangle = static_cast<int>(t);
        }
    }
    if (inside || bestTriangle < 0) {
        return false;
    }
    FillTriangleHit(vertices, &triangles[bestTriangle], origin, direction, best,
                    localOrigin + localDirection * best, hit);
    // Hull triangles have no counterpart in the mesh's own list, so no index is reported.
    hit.triangleIndex = -1;
    return true;
}

// The normal comes from the transformed corners, which stays right under uneven scale where
// rotating a local normal would not. Barycentric weights are unchanged by the matrix, so they are
// computed from the local point and corners. The caller sets triangleIndex.
void MeshCollider::FillTriangleHit(const std::vector<Vector3>& vertices, const int* corners,
                                   const Vector3& origin, const Vector3& direction, float distance,
                                   const Vector3& localPoint, RaycastHit& hit) const {
    const Vector3& a = vertices[corners[0]];
    const Vector3& b = vertices[corners[1]];
    const Vector3& c = vertices[corners[2]];
    const Matrix4x4& matrix = frame().matrix;
    Vector3 wa = matrix.MultiplyPoint3x4(a);
    Vector3 normal =
        Vector3::Cross(matrix.MultiplyPoint3x4(b) - wa, matrix.MultiplyPoint3x4(c) - wa)
            .normalized();
    // Turned against the ray, which also covers mirrored objects and back-face hits.
    if (Vector3::Dot(normal, direction) > 0.0f) {
        normal = -normal;
    }
    hit.distance = distance;
    hit.point = origin + direction * distance;
    hit.normal = normal;
    hit.barycentricCoordinate = Barycentric(localPoint, a, b, c);
}

// A point inside a convex collider is its own closest point; a concave mesh has no inside, so the
// answer lies on its surface. Triangles are compared in world space, because uneven scale could
// change which one is nearest. The cost grows with the triangle count.
Vector3 MeshCollider::ClosestPointOnShape(const Vector3& position) const {
    if (!data_) {
        return position;
    }
    const std::vector<Vector3>& vertices = convex_ ? data_->hullVertices() : data_->vertices;
    const std::vector<int>& triangles = convex_ ? data_->hullTriangles() : data_->triangles;
    const Matrix4x4& matrix = frame().matrix;
    if (convex_) {
        Vector3 local = worldToLocal_.MultiplyPoint3x4(position);
        bool inside = !triangles.empty();
        for (std::size_t t = 0; inside && t + 2 < triangles.size(); t += 3) {
            const Vector3& a = vertices[triangles[t]];
            Vector3 outward =
                Vector3::Cross(vertices[triangles[t + 1]] - a, vertices[triangles[t + 2]] - a);
            inside = Vector3::Dot(outward, local - a) <= 0.0f;
        }
        if (inside) {
            return position;
        }
    }
    // Returned unchanged when there are no triangles.
    Vector3 best = position;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        Vector3 candidate = geometry::ClosestPointOnTriangle(
            position, matrix.MultiplyPoint3x4(vertices[triangles[t]]),
            matrix.MultiplyPoint3x4(vertices[triangles[t + 1]]),
            matrix.MultiplyPoint3x4(vertices[triangles[t + 2]]));
        float distance = (candidate - position).sqrMagnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// Returns what OnFrameChanged last stored, so the vertices are not walked again.
Bounds MeshCollider::ComputeBounds() const {
    return bounds_;
}

}  // namespace engine
