/*
 * Pins down the conventions that code using the vector types relies on: comparison tolerance, axis
 * handedness, degrees for angles, and the results for zero or tiny input. Most expected values are
 * small enough to work out by hand. EXPECT_EQ on two vectors goes through their own tolerant ==,
 * so where closeness is not enough a test compares a single component instead.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// A difference of 0.000009 still counts as equal and 0.00002 does not, so the limit lies between
// them, and != must agree with ==.
TEST(Vector, EqualityIsWithinOneHundredThousandth) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000009f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(Vector2(0, 0) == Vector2(0.000009f, 0));
    EXPECT_TRUE(Vector4(0, 0, 0, 1) != Vector4(0, 0, 0, 1.0001f));
}

TEST(Vector, NormalisingATinyVectorGivesZero) {
    EXPECT_EQ(Vector3(0.000001f, 0, 0).normalized(), Vector3::zero());
    // The tolerant == above would also accept an unchanged 0.000001, so x is compared exactly to
    // prove that the result is really zero.
    EXPECT_EQ(Vector3(0.000001f, 0, 0).normalized().x, 0.0f);
    EXPECT_FLOAT_EQ(Vector3(0.0001f, 0, 0).normalized().x, 1.0f);
    EXPECT_EQ(Vector2(1e-6f, 0).normalized().x, 0.0f);
    Vector3 v(3, 0, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);
    // The length of (3, 0, 4) is 5, so z becomes 4 / 5.
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

TEST(Vector, LeftHandedAxes) {
    // The three products follow the cycle x, y, z. Swapping the arguments flips the sign, and with
    // it the side that a triangle faces.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(-Vector3::forward(), Vector3::back());
}

TEST(Vector, AnglesAreDegreesAndZeroForZeroVectors) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    // Lengths divide out: the dot product -2 over 1 * 2 gives a cosine of -1.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180.0f);
    // A zero vector has no direction, and dividing by its length would give NaN, so the angle is
    // defined as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(1, 0), Vector2(1, 1)), 45.0f);
    // Turning from forward to right about up is a positive (clockwise from above) turn.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()),
                    90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()),
                    -90.0f);
}

TEST(Vector, ProjectionReflectionAndClamping) {
    Vector3 v(2, 3, 4);
    // The target's length does not matter: the factor is 15 / 25, and 0.6 * 5 gives 3.
    EXPECT_EQ(Vector3::Project(v, Vector3(0, 5, 0)), Vector3(0, 3, 0));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(2, 0, 4));
    // With v - 2 * dot(v, n) * n the dot product is -1, so y goes from -1 to 1 and x is kept.
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_FLOAT_EQ(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2).y, 2.0f);
    // Clamping only shortens; a vector already within the limit comes back as it was.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector2::Perpendicular(Vector2(1, 0)), Vector2(0, 1));
}

TEST(Vector, InterpolationAndMovement) {
    Vector3 a(0, 0, 0), b(10, 0, 0);
    // Lerp limits t to 1, while LerpUnclamped runs on past b.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3.0f), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30.0f), b);
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(0, 4), 1.0f), Vector2(0, 1));

    // Slerp follows the arc and interpolates the length.
    Vector3 halfway = Vector3::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f);
    // Halfway between the lengths 2 and 4.
    EXPECT_FLOAT_EQ(halfway.magnitude(), 3.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(halfway, Vector3(1, 0, 1)), 0.0f);
    EXPECT_EQ(Vector3::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 1.5f), Vector3(0, 0, 4));

    // RotateTowards turns by at most the given radians and stops on the target.
    Vector3 turned = Vector3::RotateTowards(Vector3::forward(), Vector3::right(),
                                            30.0f * engine::Mathf::Deg2Rad, 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), turned), 30.0f, 1e-3f);
    // 10 radians is far more than the quarter turn needed, so the result stops on the target.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 10.0f, 0.0f),
              Vector3::right());
    // The last argument limits the change in length: from 1 towards 3 by at most 1 gives 2. The
    // directions are opposite, so their cross product is zero and gives no axis to turn about.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::forward(), Vector3::back() * 3.0f, 10.0f, 1.0f),
              Vector3::back() * 2.0f);
}

TEST(Vector, ConversionsAndIndexing) {
    // The conversions between vector types are implicit: missing components become 0 and surplus
    // ones are dropped.
    Vector3 v3 = Vector2(1, 2);
    EXPECT_EQ(v3, Vector3(1, 2, 0));
    Vector2 v2 = Vector3(1, 2, 3);
    EXPECT_EQ(v2, Vector2(1, 2));
    Vector4 v4 = Vector3(1, 2, 3);
    EXPECT_EQ(v4, Vector4(1, 2, 3, 0));
    Vector3 back = Vector4(1, 2, 3, 4);
    EXPECT_EQ(back, Vector3(1, 2, 3));
    EXPECT_EQ(v4[2], 3.0f);
    EXPECT_THROW(v3[3], std::out_of_range);
    EXPECT_FLOAT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 1)), 10.0f);
    EXPECT_EQ(2.0f * Vector3(1, 2, 3), Vector3(1, 2, 3) * 2.0f);

    Vector3 normal(0, 2, 0), tangent(1, 1, 0);
    // Both arguments are changed in place. The normal is scaled to (0, 1, 0), then the tangent
    // loses its part along it: (1, 1, 0) - (0, 1, 0) = (1, 0, 0).
    Vector3::OrthoNormalize(normal, tangent);
    EXPECT_EQ(normal, Vector3::up());
    EXPECT_EQ(tangent, Vector3::right());
}
