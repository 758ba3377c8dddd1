/*
 * Builds rotations from angles, axes and directions, then combines, interpolates and measures them
 * as quaternions. The interpolation paths end in Normalize, which absorbs rounding drift. A
 * quaternion and its negation describe the same rotation, so measuring and blending compare them
 * through the sign or absolute value of Dot, while operator== tells them apart. Slerp and
 * RotateTowards both run through SlerpUnclamped, which hands nearly equal rotations to
 * LerpUnclamped. Directions too short to normalise lead to identity rather than to a division by
 * zero.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Wraps degrees into [0, 360), with no -0 and no 360 from rounding.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    // Adding 0.0f turns -0 into +0. A tiny negative input such as -1e-9 becomes just under 360 in
    // double but rounds to 360 as a float, which the next line maps to 0.
    float result = static_cast<float>(wrapped) + 0.0f;
    return result >= 360.0f ? 0.0f : result;
}

// Quaternion of the rotation matrix with columns right, up, forward (orthonormal).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    double m00 = right.x, m10 = right.y, m20 = right.z;
    double m01 = up.x, m11 = up.y, m21 = up.z;
    double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    // Each branch takes the root for a component that is large enough to divide by, since a small
    // s would magnify rounding errors. Identity has trace 3, so s = 4 and w = 1. A half turn about
    // x has trace -1 and m00 = 1, so the second branch gives s = 4, x = 1 and w = 0.
    double trace = m00 + m11 + m22;
    double x, y, z, w;
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    // A basis that is slightly off orthonormal gives a length slightly off 1, so the result is
    // rescaled.
    double length = std::sqrt(x * x + y * y + z * z + w * w);
    return {static_cast<float>(x / length), static_cast<float>(y / length),
            static_cast<float>(z / length), static_cast<float>(w / length)};
}

}  // namespace

// Hamilton product. Swapping a and b changes the result, because the cross product terms change
// sign. Lengths multiply, so unit inputs give a unit result up to rounding.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Applies the rotation matrix of q without trigonometry. For 90 degrees about z, z = w = 0.7071,
// so zz = wz = 1 and (1, 0, 0) becomes (0, 1, 0).
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    float xx = q.x * q.x * 2.0f, yy = q.y * q.y * 2.0f, zz = q.z * q.z * 2.0f;
    float xy = q.x * q.y * 2.0f, xz = q.x * q.z * 2.0f, yz = q.y * q.z * 2.0f;
    float wx = q.w * q.x * 2.0f, wy = q.w * q.y * 2.0f, wz = q.w * q.z * 2.0f;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

// Dot is 1 for equal unit quaternions and -1 for q against -q, so those two compare unequal
// although they rotate alike. Use Angle to compare rotations regardless of sign.
bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon) {
        return identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // In double so that round trips through eulerAngles() stay tight.
    const double halfDegree = 3.14159265358979323846 / 360.0;
    // Quaternions hold half angles, so halfDegree goes from degrees straight to half the angle in
    // radians. Euler(90, 0, 0) has sx = cx = 0.7071, giving x = w = 0.7071.
    double sx = std::sin(x * halfDegree), cx = std::cos(x * halfDegree);
    double sy = std::sin(y * halfDegree), cy = std::cos(y * halfDegree);
    double sz = std::sin(z * halfDegree), cz = std::cos(z * halfDegree);
    // qY * qX * qZ written out.
    double qx = cy * sx * cz + sy * cx * sz;
    double qy = sy * cx * cz - cy * sx * sz;
    double qz = cy * cx * sz - sy * sx * cz;
    double qw = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
            static_cast<float>(qw)};
}

Vector3 Quaternion::eulerAngles() const {
    // Normalises locally, so a scaled quaternion still yields the angles of its rotation. Only an
    // exact zero length is rejected.
    double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (length == 0.0) {
        return Vector3::zero();
    }
    double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
    // Elements of the rotation matrix Ry * Rx * Rz that the three angles can be read from.
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    // m10 and m11 are cos X times sin Z and cos Z, so their combined length is the size of cos X.
    // Being non-negative, it limits X to -90 to 90, which WrapDegrees turns into 0 to 90 or 270 up
    // to 360.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double toDegrees = 180.0 / 3.14159265358979323846;
    double angleX = std::atan2(-m12, cosX);
    double angleY, angleZ;
    // Close to straight up or down both arguments of each atan2 shrink towards zero, and the
    // angles would come from rounding noise.
    if (cosX > 1e-5) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: only Y - Z (or Y + Z) is defined; put it all in Y.
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m20 = 2.0 * (qx * qz - qw * qy);
        // With Z held at 0, m00 is cos Y and m20 is -sin Y.
        angleY = std::atan2(-m20, m00);
        angleZ = 0.0;
    }
    return {WrapDegrees(angleX * toDegrees), WrapDegrees(angleY * toDegrees),
            WrapDegrees(angleZ * toDegrees)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion unit = normalized();
    // Rounding can push w just past 1, where acos returns NaN.
    float cosine = Mathf::Clamp(unit.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cosine) * Mathf::Rad2Deg;
    float sine = std::sqrt(1.0f - cosine * cosine);
    // sine is the length of the vector part. Near zero, at angles close to 0 or 360, it carries no
    // usable axis, so a fixed one is reported.
    if (sine < 1e-6f) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3(unit.x / sine, unit.y / sine, unit.z / sine).normalized();
}

// The angle is in degrees and the axis may have any length that can be normalised. 90 about y
// gives half = 45 degrees and so y = w = 0.7071.
Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) {
        return identity();
    }
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float sine = std::sin(half);
    return {unit.x * sine, unit.y * sine, unit.z * sine, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    float cosine = Vector3::Dot(a, b);
    if (cosine >= 1.0f - 1e-6f) {
        return identity();
    }
    // Here the cross product and s both approach zero, so the general formula below has no axis to
    // work with.
    if (cosine <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any perpendicular axis.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The first cross product vanishes when a lies along x; up is then perpendicular to a.
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 across = Vector3::Cross(a, b);
    // s is twice the cosine of half the angle, which spares any trigonometry. From (1, 0, 0) to
    // (0, 1, 0): cosine = 0, s = 1.414 and across = (0, 0, 1), giving z = w = 0.7071, a quarter
    // turn about z.
    float s = std::sqrt((1.0f + cosine) * 2.0f);
    return Normalize({across.x / s, across.y / s, across.z / s, s * 0.5f});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        return identity();
    }
    // The order of the cross products fixes the handedness: up (0, 1, 0) with forward (0, 0, 1)
    // must give right (1, 0, 0). Swapping the operands would mirror the basis, and FromBasis needs
    // a proper rotation.
    Vector3 right = Vector3::Cross(up, f);
    if (right.sqrMagnitude() < 1e-12f) {
        // Up is parallel to forward: any roll will do.
        return FromToRotation(Vector3::forward(), f);
    }
    right = right.normalized();
    Vector3 trueUp = Vector3::Cross(f, right);
    return FromBasis(right, trueUp, f);
}

// Conjugate divided by squared length, so q times its inverse is identity even when q is not unit:
// (0, 0, 0, 2) gives w = 0.5. Near zero length the division is skipped and the plain conjugate
// returned.
Quaternion Quaternion::Inverse(const Quaternion& q) {
    float sqrLength = Dot(q, q);
    if (sqrLength < Mathf::Epsilon) {
        return {-q.x, -q.y, -q.z, q.w};
    }
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as the same rotation, and the cap keeps acos in its
    // domain.
    float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // This cutoff makes rotations less than about 0.16 degrees apart report exactly 0.
    if (cosine > 1.0f - kEpsilon) {
        return 0.0f;
    }
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Negating b when the dot is negative keeps its rotation but blends along the shorter arc.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float keep = 1.0f - t;
    float take = t * sign;
    return Normalize({a.x * keep + b.x * take, a.y * keep + b.y * take, a.z * keep + b.z * take,
                      a.w * keep + b.w * take});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    Quaternion target = b;
    if (cosine < 0.0f) {
        cosine = -cosine;
        target = {-b.x, -b.y, -b.z, -b.w};
    }
    // Past this limit sine nears zero and the weights below would divide by it. target is already
    // flipped, so LerpUnclamped does not flip it again.
    if (cosine > 0.9995f) {
        // Nearly the same rotation: the arc is a line.
        return LerpUnclamped(a, target, t);
    }
    float angle = std::acos(Mathf::Min(cosine, 1.0f));
    float sine = std::sin(angle);
    // For rotations 90 degrees apart, angle is 45 degrees; at t = 0.5 both weights are 0.541,
    // which lands on the rotation halfway between.
    float keep = std::sin((1.0f - t) * angle) / sine;
    float take = std::sin(t * angle) / sine;
    return Normalize({a.x * keep + target.x * take, a.y * keep + target.y * take,
                      a.z * keep + target.z * take, a.w * keep + target.w * take});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    float angle = Angle(from, to);
    // The zero test protects the division below. It also snaps to the target inside the tolerance
    // of Angle.
    if (angle == 0.0f || maxDegreesDelta >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace engine
