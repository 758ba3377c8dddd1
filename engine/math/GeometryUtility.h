#pragma once
// Frustum planes and box culling.
#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

class GeometryUtility {
public:
    // The six planes of the frustum of a world-to-clip matrix (projection * view), in the
    // order left, right, bottom, top, near, far, normals pointing inwards.
    static void CalculateFrustumPlanes(const Matrix4x4& worldToProjection, Plane out[6]);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // False only when the box is entirely behind one of the planes (conservative: a box
    // near a frustum corner may pass).
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
