/*
 * Turns a collider into a world-space volume, a snapshot of its transform at that moment, and
 * tests points against it, with the sphere radius deciding which of the two tests runs.
 */
#include "game/skinning/WeightPaint1.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace blockbox {

using namespace engine;

namespace {

Vector3 Abs(const Vector3& v) {
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}

}  // namespace

WeightPaint1 WeightPaint1::FromBox(const BoxCollider& box) {
    const Transform& t = *box.gameObjectPtr()->transformPtr();
    WeightPaint1 paint;
    paint.bounds = Bounds(t.localToWorldMatrix().MultiplyPoint3x4(box.center()),
                          Abs(Vector3::Scale(box.size(), t.lossyScale())));
    paint.sphereRadius = -1.0f;
    paint.inverseRotation = Quaternion::Inverse(t.rotation());
    return paint;
}

WeightPaint1 WeightPaint1::FromSphere(const SphereCollider& sphere) {
    const Transform& t = *sphere.gameObjectPtr()->transformPtr();
    const Vector3 scale = Abs(t.lossyScale());
    WeightPaint1 paint;
    paint.bounds = Bounds(t.localToWorldMatrix().MultiplyPoint3x4(sphere.center()), Vector3::one());
    // The largest axis decides, so uneven scale never makes an ellipsoid: scale (1, 3, 2) with
    // radius 0.5 gives 1.5.
    paint.sphereRadius = Mathf::Max({scale.x, scale.y, scale.z}) * Mathf::Abs(sphere.radius());
    paint.inverseRotation = Quaternion::identity();
    return paint;
}

bool WeightPaint1::ContainsPoint(const Vector3& p) const {
    if (sphereRadius != -1.0f) {
        return Vector3::Distance(bounds.center, p) < sphereRadius;
    }
    // Turning the point back about the box's centre lets an axis-aligned test serve a rotated box;
    // scale is already in the bounds.
    const Vector3 local = bounds.center + inverseRotation * (p - bounds.center);
    return bounds.Contains(local);
}

}  // namespace blockbox
