#pragma once
// A 4x4 matrix, column-major (m[column * 4 + row]), acting on column vectors:
// `M * v`, and `A * B` applies B first. Projection matrices use OpenGL's clip space
// (x, y, z in [-w, w]) with the camera looking down -z in view space: a camera's
// world-to-view matrix is Scale(1, 1, -1) * inverse(cameraTRS), which flips the engine's
// forward (+z) onto -z.
#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    // All zero.
    constexpr Matrix4x4() = default;
    // From four columns.
    Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
              const Vector4& column3);

    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 identity();

    float& operator()(int row, int column) {
        CheckIndex(row, column);
        return m[column * 4 + row];
    }
    float operator()(int row, int column) const {
        CheckIndex(row, column);
        return m[column * 4 + row];
    }
    // Column-major element index 0..15.
    float& operator[](int index) {
        CheckIndex(index);
        return m[index];
    }
    float operator[](int index) const {
        CheckIndex(index);
        return m[index];
    }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);

    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // Rotation of the upper 3x3 with scale divided out.
    Quaternion rotation() const;
    // Length of each axis column; x is negated for a mirroring matrix.
    Vector3 lossyScale() const;
    // True when the matrix is a translation, rotation and scale (no shear, no projection).
    bool ValidTRS() const;

    // Transforms a point, with the perspective divide.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Transforms a point by the affine part only (faster; for TRS matrices).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Transforms a direction (no translation).
    Vector3 MultiplyVector(const Vector3& vector) const;

    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& vector);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& vector);
    // OpenGL orthographic projection (view space looks down -z; near, far positive).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // OpenGL perspective projection; fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    // An object-to-world matrix placing an object at `from` with its forward (+z) towards
    // `to` and its up towards `up` (not a view matrix).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    static Matrix4x4 Inverse(const Matrix4x4& matrix) { return matrix.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& matrix) { return matrix.transpose(); }

private:
    static void CheckIndex(int row, int column) {
        if (row < 0 || row > 3 || column < 0 || column > 3) {
            throw std::out_of_range("Matrix4x4 row and column must be 0 to 3");
        }
    }
    static void CheckIndex(int index) {
        if (index < 0 || index > 15) {
            throw std::out_of_range("Matrix4x4 element index must be 0 to 15");
        }
    }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& matrix, const Vector4& vector);
// Approximate, column by column (as Vector4 equality).
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
