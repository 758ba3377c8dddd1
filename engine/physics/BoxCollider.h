#pragma once
// A box: `size` along the transform's axes around `center` (both local, scaled with the
// transform).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    // ---- engine side ----
    bool RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit) const override;
    Vector3 ClosestPointOnShape(const Vector3& position) const override;
    // Half the size in world units, as of the last sync.
    Vector3 worldHalfExtents() const;

protected:
    Vector3 localCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    Bounds ComputeBounds() const override;

private:
    Vector3 size_ = Vector3::one();
    Vector3 center_;
};

}  // namespace engine
