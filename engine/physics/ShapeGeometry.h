#pragma once
// Exact ray and closest-point tests for the primitive shapes, in world space. Casts use
// these instead of Bullet's iterative convex ray cast so hits land on the surface to float
// precision. A ray that starts inside a solid shape does not hit it.
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine::geometry {

// Whether every component is a finite number. Nothing else may reach Bullet: one
// non-finite box corrupts the broadphase tree and queries start missing everything.
bool Finite(const Vector3& v);
bool Finite(const Quaternion& q);

struct SurfaceHit {
    float distance = 0.0f;
    Vector3 normal;
};

// An oriented box: center, rotation and half extents along its own axes.
bool RayBox(const Vector3& origin, const Vector3& direction, float maxDistance,
            const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents,
            SurfaceHit& hit);
bool RaySphere(const Vector3& origin, const Vector3& direction, float maxDistance,
               const Vector3& center, float radius, SurfaceHit& hit);
// A capsule is the points within `radius` of the segment a-b.
bool RayCapsule(const Vector3& origin, const Vector3& direction, float maxDistance,
                const Vector3& a, const Vector3& b, float radius, SurfaceHit& hit);
// Möller–Trumbore; `distance` along the ray, u and v the weights of corners 1 and 2.
bool RayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& v0,
                 const Vector3& v1, const Vector3& v2, float& distance, float& u, float& v);

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);
// The point itself when it is inside the capsule around a-b.
Vector3 ClosestPointOnCapsule(const Vector3& point, const Vector3& a, const Vector3& b,
                              float radius);
Vector3 ClosestPointOnTriangle(const Vector3& point, const Vector3& a, const Vector3& b,
                               const Vector3& c);
Vector3 ClosestPointOnBox(const Vector3& point, const Vector3& center, const Quaternion& rotation,
                          const Vector3& halfExtents);

// World bounds of an oriented box.
Bounds BoxBounds(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
Bounds CapsuleBounds(const Vector3& a, const Vector3& b, float radius);
// The hit a primitive shape reports for a surface hit of the ray.
void FillShapeHit(const Vector3& origin, const Vector3& direction, const SurfaceHit& surface,
                  RaycastHit& hit);
// Where a ray enters and leaves an axis-aligned box; false when it misses.
bool RayBoundsSpan(const Vector3& origin, const Vector3& direction, const Vector3& min,
                   const Vector3& max, float& enter, float& exit);

}  // namespace engine::geometry
