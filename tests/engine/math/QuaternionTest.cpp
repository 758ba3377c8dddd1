/*
 * Tests rotations by what they do to vectors and by the angle left between two of them, since
 * different numbers can describe the same rotation. Euler angles are in degrees and apply z, then
 * x, then y; the read-back tests turn angles into a quaternion, back into angles, and into a
 * quaternion again, then compare the two quaternions. Further tests cover look rotations,
 * interpolation limits, inverses and axis conversions. Degenerate inputs such as zero vectors,
 * straight-up pitch and opposite directions have defined results that are pinned here.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Angle in degrees between two rotations' effects, tolerant of q vs -q.
float RotationDifference(const Quaternion& a, const Quaternion& b) {
    // Both sides are brought to unit length first, so small length errors from multiplying
    // quaternions can't show up as an angle.
    return Quaternion::Angle(a.normalized(), b.normalized());
}

// The tolerance is absolute per component, which suits the mostly unit-length vectors compared
// here.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Pitch 90 tips forward down; yaw 90 then turns right to back and up to right.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    ExpectNear(q * Vector3::forward(), Vector3::down());
    // Step by step: pitch takes up to forward, then yaw takes forward to right.
    ExpectNear(q * Vector3::up(), Vector3::right());
    ExpectNear(q * Vector3::right(), Vector3::back());

    // Z first: right -> up, then X: up -> forward. (X first would leave right alone.)
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
    // Z first: right -> up, then Y leaves up. (Y first would give back.)
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up());

    // The rightmost factor acts first, so this product spells out the order z, x, y that Euler
    // uses.
    Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(40, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_LT(RotationDifference(Quaternion::Euler(40, 30, 50), composed), 1e-3f);
}

TEST(Quaternion, SingleAxisTurnsFollowTheLeftHand) {
    // With the left thumb along the axis, the fingers curl the positive way: +90 about up takes +z
    // to +x.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    // The rows mix single axes, pitches close to the poles, tiny angles and angles beyond one
    // turn. For example, (-45, 720, 370) has to read back as (315, 0, 10).
    const Vector3 angles[] = {{0, 0, 0},
                              {10, 20, 30},
                              {-10, -20, -30},
                              {45, 0, 0},
                              {0, 45, 0},
                              {0, 0, 45},
                              {89, 10, 20},
                              {-89, 200, 300},
                              {30, 359, 1},
                              {0, 180, 0},
                              {0, 270, 0},
                              {60, 120, 240},
                              {85, 5, 355},
                              {300, 300, 300},
                              {0, 0, 180},
                              {-45, 720, 370},
                              {1e-3f, 0, 0},
                              {0, -1e-3f, 0},
                              {12.5f, 77.25f, 200.75f}};
    for (const Vector3& angle : angles) {
        Quaternion q = Quaternion::Euler(angle);
        Vector3 read = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f) << angle.x << " " << angle.y << " " << angle.z;
            // The upper bound is strict. Adding 360 to a tiny negative float can round to exactly
            // 360, which has to come back as 0 instead.
            EXPECT_LT(read[i], 360.0f) << angle.x << " " << angle.y << " " << angle.z;
        }
        EXPECT_LT(RotationDifference(Quaternion::Euler(read), q), 0.01f)
            << angle.x << " " << angle.y << " " << angle.z;
        // Pitch within (-90, 90) reads back as the same numbers, wrapped.
        auto wrap = [](float degrees) {
            // fmod keeps the sign of its input, so -10 stays -10 and needs the extra turn to
            // become 350.
            float w = std::fmod(degrees, 360.0f);
            return w < 0 ? w + 360.0f : w;
        };
        // The limit looks at the pitch as written, so the row with 300 skips the per-number check
        // and relies on the rotation comparison above. Beyond 90 degrees, the same rotation can
        // read back as another triple.
        if (std::fabs(angle.x) < 89.5f) {
            for (int i = 0; i < 3; ++i) {
                float difference = std::fabs(read[i] - wrap(angle[i]));
                // Measures the gap around the circle: 359.999 against 0.001 differs by 359.998
                // directly but by only 0.002 the short way.
                EXPECT_LT(std::fmin(difference, 360.0f - difference), 0.01f)
                    << angle.x << " " << angle.y << " " << angle.z << " axis " << i;
            }
        }
    }
}

TEST(Quaternion, EulerAnglesStraightUpOrDownKeepTheRotation) {
    // At these pitches yaw and roll turn about the same vertical axis, so only their combination
    // can be recovered: (90, 30, 20) is the same rotation as (90, 10, 0). That is why yaw and roll
    // aren't compared one by one.
    for (float pitch : {90.0f, -90.0f, 270.0f}) {
        for (float yaw : {0.0f, 30.0f, 135.0f}) {
            for (float roll : {0.0f, 20.0f}) {
                Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                Vector3 read = q.eulerAngles();
                // -90 and 270 are the same pitch and both read back as 270.
                EXPECT_NEAR(read.x, pitch > 0 && pitch < 180 ? 90.0f : 270.0f, 0.01f);
                EXPECT_LT(RotationDifference(Quaternion::Euler(read), q), 0.05f)
                    << pitch << " " << yaw << " " << roll;
            }
        }
    }
}

TEST(Quaternion, RandomRotationsRoundTripThroughEuler) {
    // The fixed seed makes the sequence repeatable, so the printed index identifies the failing
    // rotation.
    engine::Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        Quaternion q = engine::Random::rotation();
        Vector3 read = q.eulerAngles();
        ASSERT_LT(RotationDifference(Quaternion::Euler(read), q), 0.01f) << i;
    }
}

TEST(Quaternion, LookRotation) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    // A zero vector has no direction, so the result falls back to identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    Quaternion right = Quaternion::LookRotation(Vector3::right());
    ExpectNear(right * Vector3::forward(), Vector3::right());
    ExpectNear(right * Vector3::up(), Vector3::up());
    EXPECT_NEAR(right.eulerAngles().y, 90.0f, 1e-3f);

    Vector3 direction = Vector3(1, 2, 3).normalized();
    Quaternion look = Quaternion::LookRotation(Vector3(1, 2, 3), Vector3::up());
    ExpectNear(look * Vector3::forward(), direction);
    // The given up is only a hint. The real up is tilted to be perpendicular to the view direction
    // and merely has to stay on the upper side.
    Vector3 up = look * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, direction), 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);
    // The right axis comes from up cross forward: (0, 1, 0) x (1, 2, 3) = (3, 0, -1) before
    // normalising, which is always level.
    ExpectNear(look * Vector3::right(), Vector3::Cross(Vector3::up(), direction).normalized());

    // Up parallel to forward still looks the right way.
    ExpectNear(Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(),
               Vector3::up());
    // A custom up rolls the rotation.
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(),
               Vector3::right());
}

TEST(Quaternion, SlerpLerpAndRotateTowardsAtTheirLimits) {
    // The two rotations share an axis and lie 90 degrees apart, so each expected result can be
    // worked out on the yaw alone.
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.0f), a);
    EXPECT_EQ(Quaternion::Slerp(a, b, 1.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -1.0f), a);
    // Halfway is 10 + 90 / 2 = 55; the unclamped call below goes two full steps, 10 + 2 * 90 =
    // 190.
    EXPECT_LT(RotationDifference(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 55, 0)),
              1e-3f);
    EXPECT_LT(
        RotationDifference(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 190, 0)),
        1e-2f);
    EXPECT_EQ(Quaternion::Lerp(a, b, 5.0f), b);
    // The plain average of these two would have length cos(22.5) = 0.92, so Lerp has to normalise
    // its result.
    EXPECT_FLOAT_EQ(
        std::sqrt(Quaternion::Dot(Quaternion::Lerp(a, b, 0.5f), Quaternion::Lerp(a, b, 0.5f))),
        1.0f);
    // The shorter way even when the target has the opposite sign.
    Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    // The negated quaternion is the same rotation, but its dot product with a is negative.
    // Interpolating without flipping the sign would go the long way round, 270 degrees instead of
    // 90.
    EXPECT_LT(RotationDifference(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 55, 0)),
              1e-3f);
    EXPECT_LT(RotationDifference(Quaternion::Lerp(a, negated, 0.5f), Quaternion::Euler(0, 55, 0)),
              1e-3f);

    Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, b), 60.0f, 1e-2f);
    // The step is larger than the 90 degrees left, so it stops at the target. Comparing components
    // shows that the target's own sign is kept.
    Quaternion arrived = Quaternion::RotateTowards(a, b, 500.0f);
    EXPECT_EQ(arrived.y, b.y);
    EXPECT_EQ(arrived.w, b.w);
    // With no angle left there is nothing to divide the step by, so the input has to come back
    // unchanged.
    EXPECT_EQ(Quaternion::RotateTowards(a, a, 10.0f), a);
    // A negative step turns away from the target: 90 + 20 = 110 degrees remain.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, -20.0f), b), 110.0f, 1e-2f);
}

TEST(Quaternion, InverseAngleDotAndAxes) {
    Quaternion q = Quaternion::Euler(20, 40, 60);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    // Undoing a rotation uses the inverse on the left, as the rightmost factor reaches the vector
    // first.
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(70, Vector3(1, 1, 0))),
        70.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    EXPECT_FLOAT_EQ(Quaternion::Dot(q, q), 1.0f);

    float angle = 0;
    Vector3 axis;
    // The axis is given with length 2 and comes back with length 1, so AngleAxis must normalise it
    // for the angle to stay 70.
    Quaternion::AngleAxis(70, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3::forward());
    // Identity has no axis of its own; by convention it reports angle 0 around right, so callers
    // still get a unit axis.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());

    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()) * Vector3::up(),
               Vector3::forward());
    // Opposite directions have a zero cross product, so the axis can't come from it and some
    // perpendicular one must be chosen. Only the end direction is checked, as any such axis would
    // do.
    ExpectNear(Quaternion::FromToRotation(Vector3(1, 1, 0), Vector3(-2, -2, 0)) *
                   Vector3(1, 1, 0).normalized(),
               Vector3(-1, -1, 0).normalized());
    // Only directions count: a vector three times as long needs no rotation.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up(), Vector3::up() * 3.0f),
              Quaternion::identity());
}

TEST(Quaternion, KeptAsGivenAndComparedBySign) {
    // The constructor stores the four numbers as given, without normalising, so callers have to
    // ask for unit length.
    Quaternion raw(0, 0, 0, 2);
    EXPECT_EQ(raw.w, 2.0f);
    EXPECT_EQ(raw.normalized().w, 1.0f);
    EXPECT_EQ(Quaternion().w, 1.0f);
    Quaternion q = Quaternion::Euler(0, 30, 0);
    // Equality compares components, so q and -q differ although they turn vectors alike. Use the
    // angle between them to ask whether two rotations are the same.
    EXPECT_NE(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    // A zero quaternion has no length to divide by and normalises to identity.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}
