/*
 * Provides the four-component counterpart of Vector3, treating w as an ordinary fourth component
 * in lengths, products, interpolation and comparison. Implicit conversions let 2D and 3D vectors
 * pass in and out of it, filling or dropping the trailing components. As in Vector3, static
 * functions and binary operators return new values, and only the compound operators, Set,
 * Normalize and the mutable index operator write in place.
 */
#pragma once
// A 4D vector: homogeneous points, matrix rows and columns, shader parameters.
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // w becomes 0, which in homogeneous coordinates is a direction that translation does not move.
    // A point needs the four-argument form with w = 1.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
    // Implicit both ways with Vector3 and Vector2; missing components become 0.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Code that
    // needs a perspective divide has to do it first.
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Vector4 index must be 0 to 3");
        }
    }
    // Reuses the checked switch above through a cast. The component is returned by value, so a
    // const vector cannot be changed through it.
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // w counts towards the length and is scaled too: (0, 3, 0, 4) has length 5 and becomes (0,
    // 0.6, 0, 0.8). Lengths of 1e-5 or less give zero instead of a division by almost nothing.
    Vector4 normalized() const {
        float length = magnitude();
        if (length > kEpsilon) {
            return {x / length, y / length, z / length, w / length};
        }
        return zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    static float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }
    // Blends w like the other components and leaves t unlimited, so t = 2 lands as far beyond b as
    // b is from a. Lerp is the form that stays between the two.
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Builds the difference as a temporary so that w is included: (1, 1, 1, 1) is 2 away from
    // zero, the root of 4.
    static float Distance(const Vector4& a, const Vector4& b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDelta) {
        Vector4 delta(target.x - current.x, target.y - current.y, target.z - current.z,
                      target.w - current.w);
        float sqrDistance = delta.sqrMagnitude();
        // Within reach, the exact target is returned, which also covers equal inputs that would
        // divide by zero below. The sign of maxDelta is tested before it is squared, since a
        // negative delta must not count as reach.
        if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) {
            return target;
        }
        // Scales the whole 4D difference. From zero to (2, 2, 2, 2) the distance is 4, so a
        // maxDelta of 1 gives step 0.25 and a result of 0.5 in each component.
        float step = maxDelta / std::sqrt(sqrDistance);
        return {current.x + delta.x * step, current.y + delta.y * step, current.z + delta.z * step,
                current.w + delta.w * step};
    }
};

inline Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
inline Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
inline Vector4 operator*(float d, const Vector4& a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
inline Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
inline Vector4& operator+=(Vector4& a, const Vector4& b) {
    return a = a + b;
}
inline Vector4& operator-=(Vector4& a, const Vector4& b) {
    return a = a - b;
}
inline Vector4& operator*=(Vector4& a, float d) {
    return a = a * d;
}
inline Vector4& operator/=(Vector4& a, float d) {
    return a = a / d;
}
// Approximate: equal when closer than 1e-5.
inline bool operator==(const Vector4& a, const Vector4& b) {
    // Compares squared distance with 1e-5 squared, w included. Two vectors that differ only in w
    // are therefore unequal once that gap reaches the tolerance.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(const Vector4& a, const Vector4& b) {
    // Defined through == so the two cannot disagree. A NaN component makes == false and therefore
    // != true.
    return !(a == b);
}

}  // namespace engine
