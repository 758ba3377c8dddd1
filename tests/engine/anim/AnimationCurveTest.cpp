/*
 * Checks curve evaluation against a table of worked samples, then how keys are inserted, replaced
 * and removed, and last the hash that turns animator names into integers. The tests work on values
 * alone, with no world or frame loop, so they need no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimatorHash.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::KeyInterpolation;

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesEachInterpolationAndHoldsTheEnds) {
    // The eased sample follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The polyline
    // sample at 2 lies midway between 10 at time 1 and 0 at time 3, hence 5.
    const CurveCase cases[] = {
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear before start", AnimationCurve::Linear(1, 3, 2, 10), 0.0f, 3.0f},
        {"linear after end", AnimationCurve::Linear(0, 0, 2, 10), 5.0f, 10.0f},
        {"constant holds the left key", AnimationCurve::Steps({{0, 1}, {1, 5}, {2, 9}}), 1.99f,
         5.0f},
        {"constant switches on the key", AnimationCurve::Steps({{0, 1}, {1, 5}}), 1.0f, 5.0f},
        {"polyline second segment", AnimationCurve::Polyline({{0, 0}, {1, 10}, {3, 0}}), 2.0f,
         5.0f},
        {"flat hermite is symmetric", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"flat hermite eases in", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        // Slope 2 at both ends of a 0..1 segment from 0 to 2 is the straight line.
        {"hermite with matching tangents is linear",
         AnimationCurve({Keyframe(0, 0, 2, 2), Keyframe(1, 2, 2, 2)}), 0.3f, 0.6f},
        {"infinite tangent steps",
         AnimationCurve(
             {Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 4, 0, 0)}),
         0.9f, 1.0f},
        {"unsorted keys are sorted", AnimationCurve({{2, 20}, {0, 0}, {1, 10}}), 2.0f, 20.0f},
        {"empty curve", AnimationCurve(), 1.0f, 0.0f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

TEST(AnimationCurveTest, AddKeyKeepsOrderAndReplacesSameTime) {
    AnimationCurve curve;
    curve.AddKey(1.0f, 10.0f);
    curve.AddKey(0.0f, 0.0f);
    // AddKey returns the index where the key landed. Time 1 is already taken, so the value is
    // replaced at index 1 and the length stays 2.
    EXPECT_EQ(curve.AddKey(1.0f, 20.0f), 1);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 20.0f);
    EXPECT_FLOAT_EQ(curve.endTime(), 1.0f);
    // An index past the last key throws rather than being ignored.
    EXPECT_THROW(curve.RemoveKey(5), std::out_of_range);
}

TEST(AnimatorHashTest, IsTheStandardCrc32AndWorksAtCompileTime) {
    // The check value of CRC-32 and a well-known sentence.
    static_assert(static_cast<unsigned>(engine::AnimatorNameHash("123456789")) == 0xCBF43926u);
    EXPECT_EQ(static_cast<unsigned>(
                  engine::AnimatorNameHash("The quick brown fox jumps over the lazy dog")),
              0x414FA339u);
    EXPECT_EQ(engine::AnimatorNameHash(""), 0);
    // The bare name and the layer-qualified path hash differently, so a short hash can't be
    // compared with a full-path one.
    EXPECT_NE(engine::AnimatorNameHash("Idle"), engine::AnimatorNameHash("Base Layer.Idle"));
}
