/*
 * Gives the engine its basic 3D value type, with float arithmetic for lengths, products,
 * interpolation, clamping and projection. Almost everything is inline and works on copies: the
 * static functions and binary operators return a new vector, while the compound operators and a
 * few non-static methods write in place. Length-based code guards its division with a small
 * threshold, so zero-length input yields a defined result. Comparisons against a distance use
 * squared lengths where they can, taking a square root only when the real length is needed.
 * OrthoNormalize, RotateTowards, SlerpUnclamped and SmoothDamp are only declared here.
 */
#pragma once
// A 3D vector in the engine's left-handed, y-up space: right = +x, up = +y, forward = +z.
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Shortest length that Normalize will still divide by. It is compared with a real length, not
    // a squared one.
    static constexpr float kEpsilon = 1e-5f;
    // Lower bound for the product of two lengths in Angle, far smaller than kEpsilon so that short
    // vectors still give an angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // Implicit both ways with Vector2: z is dropped, or set to 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            // Indices are checked at run time, so a loop that runs to 3 throws instead of touching
            // the memory after z.
            default:
                throw std::out_of_range("Vector3 index must be 0, 1 or 2");
        }
    }
    // Casting const away lets this overload share the switch above. The object is not modified,
    // because the reference is read at once and returned as a copy.
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Vectors shorter than 1e-5 normalise to zero.
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    void Scale(const Vector3& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }

    // Divides by the length, so (0, 3, 4) with length 5 becomes (0, 0.6, 0.8). The test is written
    // as "greater than", which also sends a NaN length to the zero result.
    static Vector3 Normalize(const Vector3& v) {
        float length = v.magnitude();
        if (length > kEpsilon) {
            return {v.x / length, v.y / length, v.z / length};
        }
        return zero();
    }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Perpendicular to both inputs, with length |a||b|sin(angle). Order matters: right x up gives
    // forward, while up x right gives back. Parallel or zero inputs give zero.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // t is used as it comes, so values outside 0 to 1 extrapolate: from x = 2 to x = 6 with t =
    // 1.5 gives 8.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        float dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta) {
        float dx = target.x - current.x;
        float dy = target.y - current.y;
        float dz = target.z - current.z;
        float sqrDistance = dx * dx + dy * dy + dz * dz;
        // Returning target itself makes arrival exact, so callers can step until they are there
        // without overshooting. The zero test also prevents a division by zero below. The sign
        // test is needed because squaring loses the sign: without it a delta of -10 would count as
        // a reach of 10 and snap to the target.
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // Fraction of the way to go. From the origin to (3, 4, 0) with a delta of 2, the distance
        // is 5 and step is 0.4, giving (1.2, 1.6, 0). A negative delta makes step negative and
        // moves away from the target.
        float step = maxDistanceDelta / std::sqrt(sqrDistance);
        return {current.x + dx * step, current.y + dy * step, current.z + dz * step};
    }
    // Unsigned angle in degrees; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // Taking one root of the product gives |from||to| with a single sqrt. For (1, 0, 0) and
        // (0, 0, 2) it is sqrt(1 * 4) = 2.
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) {
            return 0.0f;
        }
        // Rounding can push the quotient for parallel vectors just past 1 or -1, where acos would
        // return NaN, hence the clamp.
        float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // Angle in degrees from `from` to `to`, signed by the side of `axis` the turn is on
    // (positive is clockwise looking along the axis, as rotations are in this space).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Only the side matters here, not the length of axis. Turning from forward to right gives
        // a cross product of up, so with axis up the result is +90, and with axis down it is -90.
        float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
        return Angle(from, to) * sign;
    }
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength) {
        float sqrLength = vector.sqrMagnitude();
        // Vectors already within the limit are returned untouched and cost no square root. (3, 4,
        // 0) limited to 2.5 compares 25 with 6.25, then scales by 2.5 / 5 = 0.5 to (1.5, 2, 0).
        if (sqrLength > maxLength * maxLength) {
            float factor = maxLength / std::sqrt(sqrLength);
            return {vector.x * factor, vector.y * factor, vector.z * factor};
        }
        return vector;
    }
    // The part of vector along onNormal; zero when onNormal is zero.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal) {
        float sqrLength = Dot(onNormal, onNormal);
        if (sqrLength < Mathf::Epsilon) {
            return zero();
        }
        // Dividing by the squared length means onNormal need not be unit length. Projecting (3, 4,
        // 0) on (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
        float factor = Dot(vector, onNormal) / sqrLength;
        return {onNormal.x * factor, onNormal.y * factor, onNormal.z * factor};
    }
    // Removes the part along the normal and keeps the rest: (3, 4, 0) with normal (0, 2, 0) leaves
    // (3, 0, 0). A zero normal removes nothing, so the vector comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
        Vector3 along = Project(vector, planeNormal);
        return {vector.x - along.x, vector.y - along.y, vector.z - along.z};
    }
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // normal must be unit length, since nothing here divides by its length. (1, -1, 0) against
        // up gives a factor of 2 and bounces to (1, 1, 0). Negating the normal changes nothing
        // because it enters twice.
        float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y,
                factor * normal.z + direction.z};
    }
    // Makes normal unit length and tangent unit length and perpendicular to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // Turns `current` towards `target` by at most maxRadiansDelta, and moves its length
    // towards target's by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                 float maxRadiansDelta, float maxMagnitudeDelta);
    // Interpolates direction along the great arc and length linearly.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Critically damped spring towards target; deltaTime is explicit (pass Time::deltaTime()).
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                              Vector3& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
inline Vector3 operator*(const Vector3& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
inline Vector3 operator*(float d, const Vector3& a) {
    return {a.x * d, a.y * d, a.z * d};
}
inline Vector3 operator/(const Vector3& a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
inline Vector3& operator+=(Vector3& a, const Vector3& b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, const Vector3& b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float d) {
    return a = a * d;
}
inline Vector3& operator/=(Vector3& a, float d) {
    return a = a / d;
}
// Approximate: equal when closer than 1e-5.
inline bool operator==(const Vector3& a, const Vector3& b) {
    // The bound is 1e-5 squared, which saves a square root. Equality is not transitive: x values
    // 0, 0.8e-5 and 1.6e-5 match their neighbours, but the ends differ. Infinite components
    // subtract to NaN, so positiveInfinity() does not equal itself.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

}  // namespace engine
