/*
 * Works out by direct formulas where rays meet boxes, spheres, capsules and triangles, which point
 * of a shape is nearest, and which axis-aligned box encloses it. The functions keep no state, so
 * they can be called in any order. Ray directions should have unit length, as the results are read
 * as distances and the sphere and capsule equations depend on it. Tests against solids report an
 * entry from outside and miss when the ray starts inside, whereas the span test for bounding boxes
 * accepts such a start. A surface hit carries distance and normal, from which a full raycast hit
 * gets its point.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry {
namespace {

// Serves as a limit for direction components and for squared lengths alike, so a segment shorter
// than about 1e-6 counts as a point.
constexpr float kParallel = 1e-12f;

// Ray against a sphere from outside; t of the entry point.
bool EnterSphere(const Vector3& origin, const Vector3& direction, const Vector3& center,
                 float radius, float& t) {
    Vector3 offset = origin - center;
    float b = Vector3::Dot(offset, direction);
    float c = Vector3::Dot(offset, offset) - radius * radius;
    float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return false;
    }
    // The smaller root of t² + 2bt + c = 0, where unit length makes the leading factor 1. From (0,
    // 0, -5) along +z to a unit sphere at the origin, b is -5, c is 24 and the discriminant 1, so
    // t is 4. From inside the root is negative, which gives false with `t` already written.
    t = -b - std::sqrt(discriminant);
    return t >= 0.0f;
}

}  // namespace

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool RayBox(const Vector3& origin, const Vector3& direction, float maxDistance,
            const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents,
            SurfaceHit& hit) {
    // Moving the ray into the box's frame makes the faces axis-aligned. Rotation keeps lengths, so
    // the distance found there holds in the world.
    Quaternion inverse = Quaternion::Inverse(rotation);
    Vector3 localOrigin = inverse * (origin - center);
    Vector3 localDirection = inverse * direction;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        float o = localOrigin[axis];
        float d = localDirection[axis];
        float h = halfExtents[axis];
        // Dividing by a component this small would be unstable. A parallel ray is either outside
        // the slab and misses, or inside it and gets no limit from this axis.
        if (std::fabs(d) < kParallel) {
            if (o < -h || o > h) {
                return false;
            }
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
            // The face entered looks against the ray. With o = -5, d = 1 and h = 1 the slab spans
            // 4 to 6, and the entry at 4 is through the negative face. On an exact tie between
            // axes, the earlier one supplies the normal.
            enterSign = d > 0.0f ? -1.0f : 1.0f;
        }
        exit = std::min(exit, t2);
        if (enter > exit) {
            return false;
        }
    }
    // No entry axis remains when the direction is zero on each axis; a negative entry means the
    // origin is inside or the box lies behind.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) {
        return false;
    }
    Vector3 localNormal;
    localNormal[enterAxis] = enterSign;
    hit.distance = enter;
    hit.normal = rotation * localNormal;
    return true;
}

bool RaySphere(const Vector3& origin, const Vector3& direction, float maxDistance,
               const Vector3& center, float radius, SurfaceHit& hit) {
    // A start exactly on the surface counts as inside and misses.
    if ((origin - center).sqrMagnitude() <= radius * radius) {
        return false;
    }
    float t;
    if (!EnterSphere(origin, direction, center, radius, t) || t > maxDistance) {
        return false;
    }
    hit.distance = t;
    hit.normal = ((origin + direction * t) - center).normalized();
    return true;
}

bool RayCapsule(const Vector3& origin, const Vector3& direction, float maxDistance,
                const Vector3& a, const Vector3& b, float radius, SurfaceHit& hit) {
    // Checked up front because a ray starting in one end could otherwise hit the other end's
    // sphere from within the capsule.
    if ((origin - ClosestPointOnSegment(origin, a, b)).sqrMagnitude() <= radius * radius) {
        return false;
    }
    float best = std::numeric_limits<float>::infinity();
    Vector3 axis = b - a;
    float axisLength2 = Vector3::Dot(axis, axis);
    if (axisLength2 > kParallel) {
        // The side: an infinite cylinder, kept where its points project inside the segment.
        Vector3 offset = origin - a;
        float axisDotDirection = Vector3::Dot(axis, direction);
        float axisDotOffset = Vector3::Dot(axis, offset);
        // The quadratic is multiplied by the squared axis length, which avoids normalising the
        // axis. For a = (0, 0, 0), b = (0, 2, 0), radius 1 and a ray from (-5, 1, 0) along +x, qa
        // is 4, qb -20 and qc 96, so t is (20 - 4) / 4 = 4. A ray along the axis has qa near 0 and
        // can meet only the ends.
        float qa = axisLength2 - axisDotDirection * axisDotDirection;
        float qb = axisLength2 * Vector3::Dot(direction, offset) - axisDotOffset * axisDotDirection;
        float qc = axisLength2 * Vector3::Dot(offset, offset) - axisDotOffset * axisDotOffset -
                   radius * radius * axisLength2;
        float discriminant = qb * qb - qa * qc;
        if (qa > kParallel && discriminant >= 0.0f) {
            float t = (-qb - std::sqrt(discriminant)) / qa;
            // Runs from 0 at `a` to axisLength2 at `b`; hits on the cylinder outside that range
            // are left to the end spheres.
            float along = axisDotOffset + t * axisDotDirection;
            if (t >= 0.0f && along > 0.0f && along < axisLength2) {
                best = t;
            }
        }
    }
    float t;
    // Whole spheres are tested, not halves. Where one is entered inside the capsule's body, the
    // true entry came earlier, so the minimum discards it.
    if (EnterSphere(origin, direction, a, radius, t)) {
        best = std::min(best, t);
    }
    if (EnterSphere(origin, direction, b, radius, t)) {
        best = std::min(best, t);
    }
    if (!(best <= maxDistance)) {
        return false;
    }
    Vector3 point = origin + direction * best;
    hit.distance = best;
    hit.normal = (point - ClosestPointOnSegment(point, a, b)).normalized();
    return true;
}

bool RayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& v0,
                 const Vector3& v1, const Vector3& v2, float& distance, float& u, float& v) {
    Vector3 edge1 = v1 - v0;
    Vector3 edge2 = v2 - v0;
    Vector3 p = Vector3::Cross(direction, edge2);
    float determinant = Vector3::Dot(edge1, p);
    // Near zero the ray runs parallel to the plane or the triangle has no area. The absolute value
    // lets rays hit from either side.
    if (std::fabs(determinant) < 1e-12f) {
        return false;
    }
    float inverse = 1.0f / determinant;
    Vector3 s = origin - v0;
    u = Vector3::Dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) {
        return false;
    }
    Vector3 q = Vector3::Cross(s, edge1);
    v = Vector3::Dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) {
        return false;
    }
    // `u` and `v` are the weights of v1 and v2, and may be written even on a miss. For the
    // triangle (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25, 0.25, -2) along +z, both are 0.25
    // and the distance is 2. There is no upper limit here.
    distance = Vector3::Dot(edge2, q) * inverse;
    return distance >= 0.0f;
}

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    Vector3 axis = b - a;
    float length2 = Vector3::Dot(axis, axis);
    if (length2 <= kParallel) {
        return a;
    }
    // Clamping keeps the result between the ends: for a segment from 0 to 4 on x and a point at x
    // = 6, 24 / 16 = 1.5 becomes 1, the far end. The check above prevents a division by zero.
    float t = std::clamp(Vector3::Dot(point - a, axis) / length2, 0.0f, 1.0f);
    return a + axis * t;
}

Vector3 ClosestPointOnCapsule(const Vector3& point, const Vector3& a, const Vector3& b,
                              float radius) {
    Vector3 axisPoint = ClosestPointOnSegment(point, a, b);
    Vector3 offset = point - axisPoint;
    // A point inside is its own nearest point. Returning early also avoids normalising a zero
    // offset on the axis.
    if (offset.sqrMagnitude() <= radius * radius) {
        return point;
    }
    return axisPoint + offset.normalized() * radius;
}

// From "Real-Time Collision Detection": by the Voronoi region of the point.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b,
                               const Vector3& c) {
    Vector3 ab = b - a;
    Vector3 ac = c - a;
    Vector3 ap = p - a;
    float d1 = Vector3::Dot(ab, ap);
    float d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp);
    float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // d1 - d3 equals the squared length of ab, so the quotient is the fraction along it. With
        // ab = (4, 0, 0) from the origin and p = (1, -1, 0), d1 is 4 and d3 is -12, giving 0.25
        // and the point (1, 0, 0).
        return a + ab * (d1 / (d1 - d3));
    }
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp);
    float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // Reached once corners and edges are ruled out, so the three weights describe a point on the
    // face, scaled here to add up to 1.
    float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

Vector3 ClosestPointOnBox(const Vector3& point, const Vector3& center, const Quaternion& rotation,
                          const Vector3& halfExtents) {
    Vector3 local = Quaternion::Inverse(rotation) * (point - center);
    // Half extents must not be negative, as std::clamp needs its lower limit below or equal to the
    // upper. A point inside comes back unchanged, apart from rounding.
    Vector3 clamped(std::clamp(local.x, -halfExtents.x, halfExtents.x),
                    std::clamp(local.y, -halfExtents.y, halfExtents.y),
                    std::clamp(local.z, -halfExtents.z, halfExtents.z));
    return center + rotation * clamped;
}

Bounds BoxBounds(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    Vector3 axes[3] = {rotation * Vector3(halfExtents.x, 0.0f, 0.0f),
                       rotation * Vector3(0.0f, halfExtents.y, 0.0f),
                       rotation * Vector3(0.0f, 0.0f, halfExtents.z)};
    Vector3 extents;
    for (int i = 0; i < 3; ++i) {
        // Absolute values add up the farthest reach of the rotated half axes. Half extents (2, 1,
        // 1) turned 90 degrees about z give (1, 2, 1).
        extents[i] = std::fabs(axes[0][i]) + std::fabs(axes[1][i]) + std::fabs(axes[2][i]);
    }
    return Bounds(center, extents * 2.0f);
}

Bounds CapsuleBounds(const Vector3& a, const Vector3& b, float radius) {
    Vector3 reach(radius, radius, radius);
    Bounds bounds;
    bounds.SetMinMax(Vector3::Min(a, b) - reach, Vector3::Max(a, b) + reach);
    return bounds;
}

void FillShapeHit(const Vector3& origin, const Vector3& direction, const SurfaceHit& surface,
                  RaycastHit& hit) {
    hit.distance = surface.distance;
    hit.normal = surface.normal;
    hit.point = origin + direction * surface.distance;
    hit.triangleIndex = -1;
}

bool RayBoundsSpan(const Vector3& origin, const Vector3& direction, const Vector3& min,
                   const Vector3& max, float& enter, float& exit) {
    enter = -std::numeric_limits<float>::infinity();
    exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis];
        float d = direction[axis];
        if (std::fabs(d) < kParallel) {
            if (o < min[axis] || o > max[axis]) {
                return false;
            }
            continue;
        }
        float t1 = (min[axis] - o) / d;
        float t2 = (max[axis] - o) / d;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The span may begin behind the origin: from the centre of a box reaching from -1 to 1,
        // enter is -1 and exit 1. Callers compare `enter` with their own limit; only boxes wholly
        // behind are refused at the end.
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) {
            return false;
        }
    }
    return exit >= 0.0f;
}

}  // namespace engine::geometry
