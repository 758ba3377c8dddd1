/*
 * Turns a box's local size into world-space geometry for Bullet, raycasts, closest points and
 * bounds. The setters store a value and mark the shape dirty; the other methods start from
 * worldHalfExtents, so they agree on the scaled size.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeDirty();
}

Vector3 BoxCollider::worldHalfExtents() const {
    Vector3 scaled = Vector3::Scale(size_, frame().scale) * 0.5f;
    // A mirrored box fills the same space: size 2 under scale -3 gives -3, then 3.
    return {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const {
    // A zero size or scale would make a flat shape, so Bullet gets at least 1e-4 per axis; the
    // queries below use the unclamped extents.
    Vector3 half = Vector3::Max(worldHalfExtents(), Vector3(1e-4f, 1e-4f, 1e-4f));
    auto shape = std::make_unique<btBoxShape>(bullet::ToBullet(half));
    // Bullet keeps a box's margin inside it; thin boxes need a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    // A smallest half extent of 0.5 keeps 0.04; 0.05 gets 0.01.
    shape->setMargin(std::min(0.04f, smallest * 0.2f));
    return shape;
}

bool BoxCollider::RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                               RaycastHit& hit) const {
    geometry::SurfaceHit surface;
    if (!geometry::RayBox(origin, direction, maxDistance, frame().position, frame().rotation,
                          worldHalfExtents(), surface)) {
        return false;
    }
    geometry::FillShapeHit(origin, direction, surface, hit);
    return true;
}

Vector3 BoxCollider::ClosestPointOnShape(const Vector3& position) const {
    return geometry::ClosestPointOnBox(position, frame().position, frame().rotation,
                                       worldHalfExtents());
}

Bounds BoxCollider::ComputeBounds() const {
    return geometry::BoxBounds(frame().position, frame().rotation, worldHalfExtents());
}

}  // namespace engine
