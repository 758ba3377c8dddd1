#include "engine/math/GeometryUtility.h"

#include <cmath>

namespace engine {
namespace {

Plane PlaneFromRow(const Vector4& row) {
    Vector3 normal(row.x, row.y, row.z);
    float length = normal.magnitude();
    if (length == 0.0f) {
        return Plane(Vector3::zero(), 0.0f);
    }
    Plane plane;
    plane.normal = normal / length;
    plane.distance = row.w / length;
    return plane;
}

}  // namespace

void GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is a plane
    // made of the last row plus or minus another.
    Vector4 x = m.GetRow(0), y = m.GetRow(1), z = m.GetRow(2), w = m.GetRow(3);
    out[0] = PlaneFromRow(w + x);
    out[1] = PlaneFromRow(w - x);
    out[2] = PlaneFromRow(w + y);
    out[3] = PlaneFromRow(w - y);
    out[4] = PlaneFromRow(w + z);
    out[5] = PlaneFromRow(w - z);
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& worldToProjection) {
    std::array<Plane, 6> planes;
    CalculateFrustumPlanes(worldToProjection, planes.data());
    return planes;
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // Distance of the box corner furthest along the normal.
        float reach = std::fabs(plane.normal.x) * bounds.extents.x +
                      std::fabs(plane.normal.y) * bounds.extents.y +
                      std::fabs(plane.normal.z) * bounds.extents.z;
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
