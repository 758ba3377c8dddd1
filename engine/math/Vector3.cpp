/*
 * Implements the Vector3 operations that turn or smooth a vector over time. SlerpUnclamped and
 * RotateTowards split vectors into length and direction, turn the direction through TurnDirection
 * and put the length back. Inputs too short to have a direction are moved in a straight line
 * instead.
 */
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Any unit vector perpendicular to the unit vector `direction`.
Vector3 AnyPerpendicular(const Vector3& direction) {
    Vector3 perpendicular = Vector3::Cross(direction, Vector3::right());
    // The cross product vanishes when direction lies along x, and up is then a sound second
    // choice.
    if (perpendicular.sqrMagnitude() < 1e-6f) {
        perpendicular = Vector3::Cross(direction, Vector3::up());
    }
    return perpendicular.normalized();
}

// Unit direction `from` turned by `radians` towards the unit direction `to`.
Vector3 TurnDirection(const Vector3& from, const Vector3& to, float radians) {
    float cosine = Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f);
    // Removes the part of `to` along `from`. What remains is the perpendicular axis of the turning
    // plane.
    Vector3 across = to - from * cosine;
    if (across.sqrMagnitude() < 1e-12f) {
        // Nothing remains when the two are parallel. If they agree there is no turn to make; if
        // they are opposite, any perpendicular will do.
        if (cosine > 0.0f) {
            return from;
        }
        across = AnyPerpendicular(from);
    } else {
        across = across.normalized();
    }
    return (from * std::cos(radians) + across * std::sin(radians)).normalized();
}

}  // namespace

// The normal takes priority: it keeps its direction and the tangent is bent to fit. Degenerate
// inputs are replaced, so both come out as unit vectors.
void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = normal.normalized();
    if (normal == zero()) {
        normal = forward();
    }
    tangent = ProjectOnPlane(tangent, normal).normalized();
    if (tangent == zero()) {
        tangent = AnyPerpendicular(normal);
    }
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    if (lengthA < kEpsilon || lengthB < kEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    Vector3 directionA = a / lengthA;
    Vector3 directionB = b / lengthB;
    float angle = std::acos(Mathf::Clamp(Dot(directionA, directionB), -1.0f, 1.0f));
    Vector3 direction = TurnDirection(directionA, directionB, angle * t);
    // Length changes linearly while the direction turns: lengths 1 and 3 at t = 0.5 give 2.
    return direction * (lengthA + (lengthB - lengthA) * t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lengthCurrent = current.magnitude();
    float lengthTarget = target.magnitude();
    if (lengthCurrent < kEpsilon || lengthTarget < kEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    Vector3 directionCurrent = current / lengthCurrent;
    Vector3 directionTarget = target / lengthTarget;
    float angle = std::acos(Mathf::Clamp(Dot(directionCurrent, directionTarget), -1.0f, 1.0f));
    // A negative maxRadiansDelta passes through and turns away from the target.
    float turn = Mathf::Min(angle, maxRadiansDelta);
    Vector3 direction =
        turn == angle ? directionTarget : TurnDirection(directionCurrent, directionTarget, turn);
    return direction * Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
}

// Follows the target like a critically damped spring. currentVelocity is both input and output, so
// the caller must keep it between calls.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    // The floor keeps omega finite.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) cheaply. With smoothTime = 0.5 and deltaTime = 0.25, x = 1 and decay =
    // 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the gap to maxSpeed * smoothTime is what limits the speed.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 clampedTarget = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 result = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if (Dot(target - current, result - target) > 0.0f) {
        result = target;
        currentVelocity = zero();
    }
    return result;
}

}  // namespace engine
