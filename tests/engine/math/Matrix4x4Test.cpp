/*
 * Checks the 4x4 matrix against its storage layout and against the same transforms done with
 * quaternions and vectors. Vectors are columns, so in a product the rightmost matrix acts first.
 * Composition, inversion and decomposition are tested as opposite directions of one path: build
 * from position, rotation and scale, then undo it or read the parts back. The projection and
 * look-at tests map known points and compare where they land.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Random.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

// Compares each component with an absolute tolerance. The expectations aren't fatal, so one call
// can report all three components, and failures point at these lines, not at the caller.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Matrix4x4, StorageIsColumnMajorWithRowColumnAccess) {
    Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    // The flat index is row + 4 * column, so row 0 of column 3 is element 12.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t(2, 3), 3.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    Matrix4x4 m = Matrix4x4::zero();
    m.SetRow(1, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m(1, 2), 3.0f);
    // This overwrites the shared cell (1, 0), which SetRow had set to 1, with 8; the transpose
    // then shows it at (0, 1).
    m.SetColumn(0, Vector4(9, 8, 7, 6));
    EXPECT_EQ(m(1, 0), 8.0f);
    EXPECT_EQ(m.transpose()(0, 1), 8.0f);
    // The row itself has to be checked: as a flat index, 4 + 4 * 0 would still fall inside the 16
    // elements.
    EXPECT_THROW(m(4, 0), std::out_of_range);
}

TEST(Matrix4x4, TrsMatchesRotateScaleThenTranslate) {
    Vector3 position(1, -2, 3);
    Quaternion rotation = Quaternion::Euler(30, 60, 90);
    Vector3 scale(2, 0.5f, 3);
    Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    Vector3 point(0.3f, 4, -1);
    // Scale comes first, in the object's own axes, then rotation, then translation. With this
    // uneven scale, swapping the first two would give another point.
    Vector3 expected = rotation * Vector3::Scale(point, scale) + position;
    ExpectNear(trs.MultiplyPoint3x4(point), expected);
    ExpectNear(trs.MultiplyPoint(point), expected);
    // Directions take the rotation and scale but not the translation.
    ExpectNear(trs.MultiplyVector(point), rotation * Vector3::Scale(point, scale));
    Vector4 homogeneous = trs * Vector4(point.x, point.y, point.z, 1);
    ExpectNear(Vector3(homogeneous), expected);
    EXPECT_EQ(
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale),
        trs);
    // Rotation and translation leave the determinant alone, so it is the product of the scales: 2
    // * 0.5 * 3 = 3.
    EXPECT_NEAR(trs.determinant(), 3.0f, 1e-4f);
}

TEST(Matrix4x4, InverseRoundTripsUnderNonUniformScale) {
    // A fixed seed makes each run draw the same matrices, so a failing index can be reproduced.
    engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        Vector3 position(engine::Random::Range(-50.0f, 50.0f), engine::Random::Range(-50.0f, 50.0f),
                         engine::Random::Range(-50.0f, 50.0f));
        // Scales start at 0.1 to stay clear of zero, where no inverse exists.
        Vector3 scale(engine::Random::Range(0.1f, 5.0f), engine::Random::Range(0.1f, 5.0f),
                      engine::Random::Range(0.1f, 5.0f));
        Matrix4x4 trs = Matrix4x4::TRS(position, engine::Random::rotation(), scale);
        Matrix4x4 inverse = trs.inverse();
        Vector3 point(engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-10.0f, 10.0f),
                      engine::Random::Range(-10.0f, 10.0f));
        ExpectNear(inverse.MultiplyPoint3x4(trs.MultiplyPoint3x4(point)), point, 1e-3f);
        Matrix4x4 product = trs * inverse;
        for (int k = 0; k < 16; ++k) {
            ASSERT_NEAR(product.m[k], Matrix4x4::identity().m[k], 1e-4f) << i << " " << k;
        }
    }
    // A matrix with a zero scale can't be inverted; the result is the zero matrix and not an
    // exception, so callers have to check for it.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, DecomposesRotationAndScale) {
    Quaternion rotation = Quaternion::Euler(10, 250, 40);
    Matrix4x4 trs = Matrix4x4::TRS(Vector3(5, 6, 7), rotation, Vector3(2, 3, 4));
    EXPECT_LT(Quaternion::Angle(trs.rotation(), rotation), 1e-2f);
    ExpectNear(trs.lossyScale(), Vector3(2, 3, 4));
    EXPECT_TRUE(trs.ValidTRS());
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());

    Matrix4x4 mirrored = Matrix4x4::TRS(Vector3::zero(), rotation, Vector3(-2, 3, 4));
    // A rotation can't mirror, so the negative determinant, -2 * 3 * 4 = -24, must show up as a
    // negative scale, and it is put on x.
    ExpectNear(mirrored.lossyScale(), Vector3(-2, 3, 4));
    EXPECT_LT(Quaternion::Angle(mirrored.rotation(), rotation), 1e-2f);

    Matrix4x4 sheared = Matrix4x4::identity();
    // Column 1 becomes (0.5, 1, 0), no longer perpendicular to column 0, and no mix of
    // translation, rotation and scale along the axes gives that.
    sheared(0, 1) = 0.5f;
    EXPECT_FALSE(sheared.ValidTRS());
    EXPECT_FALSE(Matrix4x4::Perspective(60, 1, 0.1f, 100).ValidTRS());
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeOntoClipSpace) {
    // View space looks down -z: near plane at z = -near maps to -1, far to +1.
    Matrix4x4 perspective = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
    // MultiplyPoint divides by w, which the perspective mapping needs; the 3x4 variant is for
    // affine matrices.
    ExpectNear(perspective.MultiplyPoint(Vector3(0, 0, -1)), Vector3(0, 0, -1));
    ExpectNear(perspective.MultiplyPoint(Vector3(0, 0, -100)), Vector3(0, 0, 1), 1e-3f);
    // 90 degrees vertically: y == distance is the top edge; the aspect widens x.
    ExpectNear(perspective.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1));

    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.5f);
    ExpectNear(ortho.MultiplyPoint(Vector3(4, 2, -0.5f)), Vector3(1, 1, -1));
    ExpectNear(ortho.MultiplyPoint(Vector3(-4, -2, -10.5f)), Vector3(-1, -1, 1));
    // Orthographic depth is linear, so the middle of the range, (0.5 + 10.5) / 2 = 5.5, maps to 0.
    ExpectNear(ortho.MultiplyPoint(Vector3(0, 0, -5.5f)), Vector3(0, 0, 0));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    // The result is an object-to-world matrix: it moves the origin to the first point and turns +z
    // towards the second. It is not a view matrix, which would map world to camera.
    Matrix4x4 look = Matrix4x4::LookAt(Vector3(1, 0, 0), Vector3(1, 0, 5), Vector3::up());
    ExpectNear(look.MultiplyPoint3x4(Vector3::zero()), Vector3(1, 0, 0));
    ExpectNear(look.MultiplyVector(Vector3::forward()), Vector3::forward());
    Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero(), Vector3(-3, 0, 0), Vector3::up());
    ExpectNear(side.MultiplyVector(Vector3::forward()), Vector3::left());
    ExpectNear(side.MultiplyVector(Vector3::up()), Vector3::up());
}
