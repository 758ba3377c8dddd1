#pragma once
// A capsule along one local axis (`direction`: 0 = x, 1 = y, 2 = z): `height` end to end,
// caps included, and `radius`. Scale stretches the height by the axis's scale and the
// radius by the larger of the other two.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    // ---- engine side ----
    bool RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit) const override;
    Vector3 ClosestPointOnShape(const Vector3& position) const override;
    // The segment the capsule surrounds and its radius, in world space.
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

protected:
    Vector3 localCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    Bounds ComputeBounds() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    Vector3 center_;
};

// Shared by capsule-shaped components: the world segment of a capsule with the given local
// size, axis and scale, placed at `center` with `rotation`.
void CapsuleSegment(float radius, float height, int axis, const Vector3& scale,
                    const Vector3& center, const Quaternion& rotation, Vector3& a, Vector3& b,
                    float& worldRadius);
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float worldRadius, float segmentLength,
                                                   int axis);
// A ray against the capsule around the world segment a-b.
bool RaycastCapsule(const Vector3& a, const Vector3& b, float radius, const Vector3& origin,
                    const Vector3& direction, float maxDistance, RaycastHit& hit);

}  // namespace engine
