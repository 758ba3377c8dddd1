/*
 * Answers ray, closest-point and bounds queries for a sphere, and builds its Bullet shape, from
 * one world radius. worldRadius() recomputes that radius from the current scale on each call, so
 * the queries and the Bullet shape follow the same rule.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeGeometry.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    // A negative radius becomes 0.
    radius_ = std::max(0.0f, radius);
    MarkShapeDirty();
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeDirty();
}

float SphereCollider::worldRadius() const {
    const Vector3& scale = frame().scale;
    // The absolute values keep a mirrored axis from shrinking the sphere: radius 0.5 under scale
    // (1, -3, 2) gives 1.5.
    return radius_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const {
    // Bullet gets a tiny positive radius even when the collider's own is 0; the queries below use
    // the unclamped value.
    return std::make_unique<btSphereShape>(std::max(worldRadius(), 1e-4f));
}

bool SphereCollider::RaycastShape(const Vector3& origin, const Vector3& direction,
                                  float maxDistance, RaycastHit& hit) const {
    geometry::SurfaceHit surface;
    if (!geometry::RaySphere(origin, direction, maxDistance, frame().position, worldRadius(),
                             surface)) {
        return false;
    }
    geometry::FillShapeHit(origin, direction, surface, hit);
    return true;
}

Vector3 SphereCollider::ClosestPointOnShape(const Vector3& position) const {
    Vector3 offset = position - frame().position;
    float radius = worldRadius();
    // Returning here also covers a zero offset, which has no direction to normalize.
    if (offset.sqrMagnitude() <= radius * radius) {
        return position;
    }
    return frame().position + offset.normalized() * radius;
}

Bounds SphereCollider::ComputeBounds() const {
    float radius = worldRadius();
    return Bounds(frame().position, Vector3(radius, radius, radius) * 2.0f);
}

}  // namespace engine
