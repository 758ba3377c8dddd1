/*
 * Provides 2D vector arithmetic as a plain value type with static helpers and free operators.
 * Lengths and angles are guarded against division by zero with small thresholds, while the
 * division operators divide unchecked. Names ending in Unclamped accept a t outside 0 to 1 and
 * extrapolate; Lerp clamps t and then forwards to that version. Equality is tolerant, so it suits
 * computed positions but not hashing or exact keys.
 */
#pragma once
// A 2D vector (screen and UI positions, texture coordinates).
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr float kEpsilon = 1e-5f;
    // Smallest product of two lengths for which Angle still divides.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Vector2 index must be 0 or 1");
        }
    }
    // Reuses the range check of the mutable version. The cast is harmless because the element is
    // only read.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Vectors shorter than 1e-5 normalise to zero.
    Vector2 normalized() const {
        float length = magnitude();
        // Dividing by a near-zero length would give huge or NaN components.
        if (length > kEpsilon) {
            return {x / length, y / length};
        }
        return zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }
    void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // t = 0 gives a exactly, but t = 1 can miss b by rounding, because b - a is rounded first.
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static float Distance(const Vector2& a, const Vector2& b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    // Steps at most maxDelta along the straight line and stops on the target. From (0, 0) to (3,
    // 4) with maxDelta = 1 the distance is 5 and the result (0.6, 0.8). A negative maxDelta moves
    // away from the target.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
        float dx = target.x - current.x;
        float dy = target.y - current.y;
        float sqrDistance = dx * dx + dy * dy;
        // The zero test prevents 0 / 0 below. Requiring maxDelta >= 0 matters because squaring
        // would hide its sign and a negative step could snap to the target.
        if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) {
            return target;
        }
        float distance = std::sqrt(sqrDistance);
        return {current.x + dx / distance * maxDelta, current.y + dy / distance * maxDelta};
    }
    // Unsigned angle in degrees; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        // The root of the product equals the product of both lengths, with one square root instead
        // of two.
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) {
            return 0.0f;
        }
        // Rounding can take the ratio of parallel vectors slightly past 1, and acos would then
        // return NaN.
        float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive counter-clockwise from `from` to `to`.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1, so the angle is +90.
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength) {
        float sqrLength = vector.sqrMagnitude();
        // Comparing squares spares the root for vectors already within the limit. (3, 4) limited
        // to 2.5 becomes (1.5, 2).
        if (sqrLength > maxLength * maxLength) {
            float length = std::sqrt(sqrLength);
            return {vector.x / length * maxLength, vector.y / length * maxLength};
        }
        return vector;
    }
    // The vector turned 90 degrees counter-clockwise.
    static Vector2 Perpendicular(const Vector2& direction) { return {-direction.y, direction.x}; }
    // Assumes a unit normal; another length scales the correction by its square. Direction (1, -1)
    // on normal (0, 1) has factor 2 and gives (1, 1).
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y};
    }
};

inline Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
// Component by component, the same as the static Scale; use Dot for the scalar product.
inline Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
inline Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
inline Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
inline Vector2 operator*(const Vector2& a, float d) {
    return {a.x * d, a.y * d};
}
inline Vector2 operator*(float d, const Vector2& a) {
    return {a.x * d, a.y * d};
}
inline Vector2 operator/(const Vector2& a, float d) {
    return {a.x / d, a.y / d};
}
inline Vector2& operator+=(Vector2& a, const Vector2& b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, const Vector2& b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float d) {
    return a = a * d;
}
inline Vector2& operator/=(Vector2& a, float d) {
    return a = a / d;
}
// Approximate: equal when closer than 1e-5.
inline bool operator==(const Vector2& a, const Vector2& b) {
    // The constant is about kEpsilon squared, which avoids a square root. Such equality is not
    // transitive: a may equal b and b equal c while a and c differ.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

}  // namespace engine
