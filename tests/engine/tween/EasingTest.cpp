/*
 * Checks the easing curves at their start, middle and end and outside the 0 to 1 range, then
 * samples two curves whose shape those points don't pin down.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::Easing;

struct EaseCase {
    Ease ease;
    // Expected curve value at progress 0.5, the point where In, Out and InOut variants differ most
    // plainly.
    float half;
};

TEST(EasingTest, EveryEaseStartsAtZeroEndsAtOneAndHasItsMiddle) {
    // An In curve and its Out partner mirror each other, so their middles add up to 1: InQuint is
    // 0.5 to the fifth, 0.03125, and OutQuint is 0.96875. InOut variants cross at 0.5. Back and
    // elastic middles lie outside 0 to 1 on purpose.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 0.29289322f},
        {Ease::OutSine, 0.70710678f},
        {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},
        {Ease::InQuint, 0.03125f},
        {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},
        {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 0.13397460f},
        {Ease::OutCirc, 0.86602540f},
        {Ease::InOutCirc, 0.5f},
        // (c + 1) / 8 - c / 4 with c = 1.70158
        {Ease::InBack, -0.08769750f},
        {Ease::OutBack, 1.08769750f},
        {Ease::InOutBack, 0.5f},
        {Ease::InElastic, -0.015625f},
        {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f},
        {Ease::InBounce, 0.234375f},
        {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        // The ends are compared exactly, unlike the middle, because a tween must land on its end
        // value without rounding residue.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        // Out of range progress is clamped.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 2.0f), 1.0f);
    }
}

TEST(EasingTest, BackOvershootsAndBounceStaysInRange) {
    float highest = 0.0f;
    // Steps of 0.01 come close enough to the peak of OutBack, about 1.1 near t = 0.58, for the
    // narrow bounds below.
    for (int i = 0; i <= 100; ++i) {
        float t = i / 100.0f;
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, t));
        float bounce = Easing::Evaluate(Ease::OutBounce, t);
        EXPECT_GE(bounce, 0.0f);
        EXPECT_LE(bounce, 1.0f);
    }
    EXPECT_GT(highest, 1.09f);
    EXPECT_LT(highest, 1.11f);
}
