#pragma once
// Bounds helpers shared by the renderers.
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine::detail {

// The world box around a local box under an affine matrix.
inline Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 centre = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        extents[row] = Mathf::Abs(m.m[0 * 4 + row]) * e.x + Mathf::Abs(m.m[1 * 4 + row]) * e.y +
                       Mathf::Abs(m.m[2 * 4 + row]) * e.z;
    }
    Bounds result;
    result.center = centre;
    result.extents = extents;
    return result;
}

}  // namespace engine::detail
