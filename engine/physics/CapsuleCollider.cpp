/*
 * Reduces a capsule to a world-space segment and a radius, and derives its Bullet shape, raycasts,
 * closest points and bounds from them. CapsuleSegment does the scaling; the collider's methods
 * reach it through WorldSegment, which supplies the current frame. Setters mark the shape dirty
 * once they accept a value.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

// The height includes both caps, so the segment is what remains inside them: radius 0.5 and height
// 2 at scale 1 give 1 - 0.5 = 0.5 on either side of the center. The axis indexes vectors and must
// be 0, 1 or 2.
void CapsuleSegment(float radius, float height, int axis, const Vector3& scale,
                    const Vector3& center, const Quaternion& rotation, Vector3& a, Vector3& b,
                    float& worldRadius) {
    Vector3 absolute(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    float along = absolute[axis];
    // The cross-section stays round, so the larger sideways scale wins. The modulo finds the other
    // two axes: for axis 2 they are 0 and 1.
    float across = std::max(absolute[(axis + 1) % 3], absolute[(axis + 2) % 3]);
    worldRadius = radius * across;
    // A height below the diameter gives 0: both ends meet and the capsule is a sphere.
    float halfSegment = std::max(0.0f, height * along * 0.5f - worldRadius);
    Vector3 localAxis;
    localAxis[axis] = halfSegment;
    Vector3 offset = rotation * localAxis;
    a = center - offset;
    b = center + offset;
}

// Bullet's capsule height is the distance between the cap centers, so the segment length goes in
// without the caps.
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float worldRadius, float segmentLength,
                                                   int axis) {
    float radius = std::max(worldRadius, 1e-4f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, segmentLength);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, segmentLength);
        default:
            // Bullet's plain capsule lies along y.
            return std::make_unique<btCapsuleShape>(radius, segmentLength);
    }
}

bool RaycastCapsule(const Vector3& a, const Vector3& b, float radius, const Vector3& origin,
                    const Vector3& direction, float maxDistance, RaycastHit& hit) {
    geometry::SurfaceHit surface;
    if (!geometry::RayCapsule(origin, direction, maxDistance, a, b, radius, surface)) {
        return false;
    }
    geometry::FillShapeHit(origin, direction, surface, hit);
    return true;
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int direction) {
    // A refused value leaves the old direction in place, which keeps direction_ a valid index for
    // CapsuleSegment.
    if (direction < 0 || direction > 2) {
        Debug::LogError("CapsuleCollider.direction must be 0 (x), 1 (y) or 2 (z)");
        return;
    }
    direction_ = direction;
    MarkShapeDirty();
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeDirty();
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    CapsuleSegment(radius_, height_, direction_, frame().scale, frame().position, frame().rotation,
                   a, b, radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape() const {
    Vector3 a, b;
    float radius;
    WorldSegment(a, b, radius);
    // Only the length is taken from the rotated segment; the shape itself is built unrotated along
    // direction_.
    return MakeCapsuleShape(radius, (b - a).magnitude(), direction_);
}

bool CapsuleCollider::RaycastShape(const Vector3& origin, const Vector3& direction,
                                   float maxDistance, RaycastHit& hit) const {
    Vector3 a, b;
    float radius;
    WorldSegment(a, b, radius);
    return RaycastCapsule(a, b, radius, origin, direction, maxDistance, hit);
}

Vector3 CapsuleCollider::ClosestPointOnShape(const Vector3& position) const {
    Vector3 a, b;
    float radius;
    WorldSegment(a, b, radius);
    return geometry::ClosestPointOnCapsule(position, a, b, radius);
}

Bounds CapsuleCollider::ComputeBounds() const {
    Vector3 a, b;
    float radius;
    WorldSegment(a, b, radius);
    return geometry::CapsuleBounds(a, b, radius);
}

}  // namespace engine
