/*
 * Draws long runs of values from engine::Random and checks their limits, their spread and their
 * repeatability. The generator has one state shared by its static calls, so each test starts with
 * InitState to make its draws independent of the tests before it. With a fixed seed the
 * statistical limits below pass or fail the same way on each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"

using engine::Random;
using engine::Vector3;

TEST(Random, IntRangeNeverReturnsTheUpperBound) {
    Random::InitState(1234);
    std::set<int> seen;
    for (int i = 0; i < 200000; ++i) {
        int value = Random::Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    // The seven values are -3 to 3. With 200000 draws each should turn up about 28000 times, so a
    // missing one means a wrong span.
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(Random::Range(0, 1), 0);
    }
    // Equal or reversed bounds give back the first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The span here is 2^32 - 1, which overflows an int if it is computed as max - min in that
    // type.
    int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeCoversBothEnds) {
    Random::InitState(99);
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 1000000; ++i) {
        float value = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // The strip of 1e-4 is 1/50000 of the 5-wide range, so a million draws should hit each end
    // about 20 times.
    EXPECT_LT(lowest, -2.0f + 1e-4f);
    EXPECT_GT(highest, 3.0f - 1e-4f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
    float sum = 0;
    for (int i = 0; i < 100000; ++i) {
        sum += Random::value();
    }
    EXPECT_NEAR(sum / 100000.0f, 0.5f, 0.01f);
}

TEST(Random, SeedingRepeatsTheSequence) {
    Random::InitState(42);
    float a1 = Random::value();
    int b1 = Random::Range(0, 1000);
    // Taken after two draws, so restoring it must make the next draw equal c1, the third.
    Random::State saved = Random::state();
    float c1 = Random::value();
    Random::InitState(42);
    EXPECT_EQ(Random::value(), a1);
    EXPECT_EQ(Random::Range(0, 1000), b1);
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), c1);
    Random::InitState(43);
    EXPECT_NE(Random::value(), a1);
}

TEST(Random, SpatialValuesStayInShape) {
    Random::InitState(5);
    Vector3 mean = Vector3::zero();
    for (int i = 0; i < 20000; ++i) {
        Vector3 inside = Random::insideUnitSphere();
        ASSERT_LE(inside.magnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        engine::Quaternion q = Random::rotation();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
        mean += inside;
    }
    mean /= 20000.0f;
    // Points spread evenly in the sphere cancel out: the mean of 20000 should be about 0.005 long,
    // well under the limit.
    EXPECT_LT(mean.magnitude(), 0.02f);
}
