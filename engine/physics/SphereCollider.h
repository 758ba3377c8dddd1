#pragma once
// A sphere of `radius` around `center` (local). Scale grows the radius by the largest
// of the transform's scale axes, so the shape stays a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    // ---- engine side ----
    bool RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit) const override;
    Vector3 ClosestPointOnShape(const Vector3& position) const override;
    float worldRadius() const;

protected:
    Vector3 localCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    Bounds ComputeBounds() const override;

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

}  // namespace engine
