// Sections: construction and rows/columns, products and equality, inverse/transpose/
// determinant, decomposition (rotation, scale, ValidTRS), transforming points, builders
// (TRS, Translate, Rotate, Scale, Ortho, Perspective, LookAt).
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4::Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                     const Vector4& column3) {
    SetColumn(0, column0);
    SetColumn(1, column1);
    SetColumn(2, column2);
    SetColumn(3, column3);
}

// The diagonal sits at every fifth element because each step moves one column (4) and one row (1).
Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 result;
    result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
    return result;
}

Vector4 Matrix4x4::GetColumn(int index) const {
    if (index < 0 || index > 3) {
        throw std::out_of_range("Matrix4x4 column must be 0 to 3");
    }
    // A column is four consecutive floats, so a pointer to its start is enough.
    const float* c = m + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (index < 0 || index > 3) {
        throw std::out_of_range("Matrix4x4 row must be 0 to 3");
    }
    // Elements of a row lie four apart: row 1 is m[1], m[5], m[9] and m[13].
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    if (index < 0 || index > 3) {
        throw std::out_of_range("Matrix4x4 column must be 0 to 3");
    }
    float* c = m + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    if (index < 0 || index > 3) {
        throw std::out_of_range("Matrix4x4 row must be 0 to 3");
    }
    m[index] = row.x;
    m[4 + index] = row.y;
    m[8 + index] = row.z;
    m[12 + index] = row.w;
}

// Each element is a row of a dotted with a column of b. Writing to a separate result leaves both
// operands intact while they are still being read, so `a = a * b` works.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            }
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

// Uses all four rows and does no divide, so the result keeps its w for clip-space work.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Relies on the tolerance of the Vector4 comparison for each column and stops at the first column
// that differs.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column) {
        if (a.GetColumn(column) != b.GetColumn(column)) {
            return false;
        }
    }
    return true;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double; column-major storage inverts the same way.
    double a[16];
    // Widening before any multiplication matters because the sums below subtract nearly equal
    // products, where float would lose digits.
    for (int i = 0; i < 16; ++i) {
        a[i] = m[i];
    }
    double inv[16];
    // These sixteen sums are the signed 3x3 determinants of the adjugate, already in transposed
    // position, so dividing by the determinant is all that remains. The signs alternate like a
    // chessboard; check any edit against that pattern.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first stored column, reusing four cofactors already computed.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 result;
    // Returns the all-zero matrix. The test is for exactly zero, so a nearly singular matrix is
    // still inverted and may produce very large elements. Infinite or NaN determinants end here
    // too.
    if (det == 0.0 || !std::isfinite(det)) {
        return result;
    }
    double scale = 1.0 / det;
    for (int i = 0; i < 16; ++i) {
        // For Scale(2, 2, 2) the determinant is 8 and inv[0] is 4, giving 0.5.
        result.m[i] = static_cast<float>(inv[i] * scale);
    }
    return result;
}

// Fills a new matrix, since swapping in place would need care not to exchange each pair twice.
Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result.m[row * 4 + column] = m[column * 4 + row];
        }
    }
    return result;
}

float Matrix4x4::determinant() const {
    const float* a = m;
    // Determinant of the 3x3 block made of the given columns and rows. The calls below keep rows 1
    // to 3 and leave out the column of the row 0 element they are multiplied by.
    auto minor3 = [&](int c0, int c1, int c2, int r0, int r1, int r2) {
        auto at = [&](int row, int column) { return double(a[column * 4 + row]); };
        return at(r0, c0) * (at(r1, c1) * at(r2, c2) - at(r2, c1) * at(r1, c2)) -
               at(r0, c1) * (at(r1, c0) * at(r2, c2) - at(r2, c0) * at(r1, c2)) +
               at(r0, c2) * (at(r1, c0) * at(r2, c1) - at(r2, c0) * at(r1, c1));
    };
    // Expansion along row 0.
    double det = double(a[0]) * minor3(1, 2, 3, 1, 2, 3) - double(a[4]) * minor3(0, 2, 3, 1, 2, 3) +
                 double(a[8]) * minor3(0, 1, 3, 1, 2, 3) - double(a[12]) * minor3(0, 1, 2, 1, 2, 3);
    return static_cast<float>(det);
}

// Inherits the tolerance of operator==, so a matrix with slight rounding error still counts as
// identity.
bool Matrix4x4::isIdentity() const {
    return *this == identity();
}

// Reads the y and z axis columns and ignores x, so a mirrored x axis does not show here;
// lossyScale reports it as a negative x. The columns are passed with their scale still on them.
Quaternion Matrix4x4::rotation() const {
    Vector3 up(m[4], m[5], m[6]);
    Vector3 forward(m[8], m[9], m[10]);
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 right(m[0], m[1], m[2]);
    Vector3 up(m[4], m[5], m[6]);
    Vector3 forward(m[8], m[9], m[10]);
    // The triple product is negative when the axes are left with flipped handedness. The sign goes
    // to x whichever axis was flipped: Scale(1, -2, 3) reports (-1, 2, 3). Two flipped axes cancel
    // out, being the same as a half turn.
    float mirror = Vector3::Dot(Vector3::Cross(right, up), forward) < 0.0f ? -1.0f : 1.0f;
    return {right.magnitude() * mirror, up.magnitude(), forward.magnitude()};
}

bool Matrix4x4::ValidTRS() const {
    // The bottom row must be exactly 0, 0, 0, 1, with no tolerance, which rules out projections.
    if (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f) {
        return false;
    }
    Vector3 axes[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            // Scaling the limit by both lengths makes this a test of the cosine between the axes,
            // so large and small scales are judged alike. A zero-length axis passes, as 0 is not
            // greater than 0.
            float limit = 1e-4f * axes[i].magnitude() * axes[j].magnitude();
            if (Mathf::Abs(Vector3::Dot(axes[i], axes[j])) > limit) {
                return false;
            }
        }
    }
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector3 result(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                   m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
    // For an affine matrix w is 1 and the divide changes nothing. With Perspective it is -z, so a
    // point in the plane of the camera gives 0 and must be excluded by the caller.
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return result / w;
}

// Skips the bottom row, so it matches MultiplyPoint only when that row is 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Scale still applies, so a unit direction may come back with another length. Surface normals
// under uneven scale need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Writes out the product translation * rotation * scale directly: a point is scaled, then rotated,
// then moved. The quaternion must have unit length, otherwise the axes are distorted.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
    float xx = q.x * q.x * 2.0f, yy = q.y * q.y * 2.0f, zz = q.z * q.z * 2.0f;
    float xy = q.x * q.y * 2.0f, xz = q.x * q.z * 2.0f, yz = q.y * q.z * 2.0f;
    float wx = q.w * q.x * 2.0f, wy = q.w * q.y * 2.0f, wz = q.w * q.z * 2.0f;
    Matrix4x4 r;
    // Each rotation column is multiplied by one scale component. A quarter turn about z has zz and
    // wz equal to 1, so with unit scale the first column is (0, 1, 0) and x turns onto y.
    r.m[0] = (1.0f - (yy + zz)) * scale.x;
    r.m[1] = (xy + wz) * scale.x;
    r.m[2] = (xz - wy) * scale.x;
    r.m[4] = (xy - wz) * scale.y;
    r.m[5] = (1.0f - (xx + zz)) * scale.y;
    r.m[6] = (yz + wx) * scale.y;
    r.m[8] = (xz + wy) * scale.z;
    r.m[9] = (yz - wx) * scale.z;
    r.m[10] = (1.0f - (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) {
    Matrix4x4 r = identity();
    r.m[12] = vector.x;
    r.m[13] = vector.y;
    r.m[14] = vector.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& vector) {
    Matrix4x4 r;
    r.m[0] = vector.x;
    r.m[5] = vector.y;
    r.m[10] = vector.z;
    r.m[15] = 1.0f;
    return r;
}

// Maps the box to [-1, 1] on each axis. The z scale is negative because visible points have
// negative z: with near 1 and far 3, z = -1 goes to -1 and z = -3 to 1. Opposite bounds must
// differ, or the divisions are by zero.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (zFar - zNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Half the angle spans from the centre to the top edge; a field of view of 90 degrees gives a
    // cotangent of 1.
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 r;
    r.m[0] = cotangent / aspect;
    r.m[5] = cotangent;
    r.m[10] = (zFar + zNear) / depth;
    // Puts -z into w, which makes distant points shrink in the perspective divide. Element 15 must
    // stay 0 for this.
    r.m[11] = -1.0f;
    // With near 1 and far 3, elements 10 and 14 are -2 and -3: z = -1 gives -1 / 1 = -1, and z =
    // -3 gives 3 / 3 = 1. zNear must be above 0, since at 0 this term vanishes and all depths
    // collapse to 1.
    r.m[14] = 2.0f * zFar * zNear / depth;
    return r;
}

// The direction is taken from the difference of the points, so from and to must not coincide, and
// up should not be parallel to that direction.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

}  // namespace engine
