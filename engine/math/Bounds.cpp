/*
 * Answers point, overlap, ray and distance queries on a box. Each works from the low and high
 * corners derived from center and extents, directly or, for SqrDistance, through ClosestPoint.
 */
#include "engine/math/Bounds.h"

#include <limits>
#include <utility>

namespace engine {

bool Bounds::Contains(const Vector3& point) const {
    Vector3 low = min();
    Vector3 high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
           point.z >= low.z && point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 low = min(), high = max();
    Vector3 otherLow = other.min(), otherHigh = other.max();
    // Boxes overlap only if their ranges meet on all three axes; one gap is enough to separate
    // them.
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y &&
           high.y >= otherLow.y && low.z <= otherHigh.z && high.z >= otherLow.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box between the largest entry and the smallest exit.
    Vector3 low = min(), high = max();
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin[axis];
        float direction = ray.direction[axis];
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside,
        // otherwise the axis sets no limit. This also avoids dividing by zero.
        if (direction == 0.0f) {
            if (origin < low[axis] || origin > high[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t0 = (low[axis] - origin) / direction;
        float t1 = (high[axis] - origin) / direction;
        // A negative direction meets the high face first, so the two are put in order.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
    }
    // For a box from -1 to 1 on x, a ray from -3 going +1 gives 2 to 4, a hit at 2. Going -1 it
    // gives -4 to -2: the box lies behind.
    if (enter > exit || exit < 0.0f) {
        distance = 0.0f;
        return false;
    }
    distance = enter;
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    Vector3 low = min(), high = max();
    return {Mathf::Clamp(point.x, low.x, high.x), Mathf::Clamp(point.y, low.y, high.y),
            Mathf::Clamp(point.z, low.z, high.z)};
}

float Bounds::SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

}  // namespace engine
