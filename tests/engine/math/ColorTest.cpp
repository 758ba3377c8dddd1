/*
 * Checks colour construction, comparison, conversion to and from byte channels, blending, and the
 * HSV and linear-space conversions. Each test stands alone and works on plain values, with tables
 * and loops where one rule has to hold over a range of inputs. Equality between float colours
 * allows a small error, which the HSV round trips lean on, while the byte conversion test compares
 * its channels exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

using engine::Color;
using engine::Color32;

TEST(Color, ThreeValuesMakeAnOpaqueColour) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::black(), Color(0, 0, 0, 1));
    // Equality has a tolerance: a channel gap of about 1e-6 still counts as equal, one of 1e-4
    // doesn't.
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) == Color(0.500001f, 0.5f, 0.5f));
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) != Color(0.5001f, 0.5f, 0.5f));
}

TEST(Color, Color32ConversionRoundsAndClamps) {
    struct Case {
        float channel;
        uint8_t byte;
    };
    // Channels are clamped to 0..1, scaled by 255 and rounded to nearest: 0.5 gives 127.5 and so
    // 128, 0.003 gives 0.765 and so 1, 0.001 gives 0.255 and so 0.
    const Case cases[] = {{0.0f, 0},   {1.0f, 255},           {0.5f, 128},   {0.2f, 51},
                          {-0.3f, 0},  {1.7f, 255},           {0.999f, 255}, {0.001f, 0},
                          {0.003f, 1}, {127.0f / 255.0f, 127}};
    for (const Case& c : cases) {
        Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
        EXPECT_EQ(converted.r, c.byte) << c.channel;
        EXPECT_EQ(converted.a, c.byte) << c.channel;
    }
    Color back = Color32(255, 0, 51, 128);
    EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 128.0f / 255.0f));
    for (int value = 0; value < 256; ++value) {
        auto byte = static_cast<uint8_t>(value);
        Color32 roundTrip = Color(Color32(byte, byte, byte, byte));
        ASSERT_EQ(roundTrip.g, byte);
    }
}

TEST(Color, LerpGrayscaleAndHsv) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color(0, 0, 0, 0), Color(0.5f, 0.5f, 0.5f, 0.5f), 2.0f),
              Color(1, 1, 1, 1));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::red().grayscale(), 0.299f, 1e-6f);
    // Byte blending rounds as well: alpha reaches 127.5 and becomes 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(200, 100, 50, 255), 0.5f),
              Color32(100, 50, 25, 128));

    EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 1.0f), Color::red());
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1.0f, 1.0f), Color::green());
    // Hue is a fraction of a full turn, so 0.5 is cyan, and the value of 0.5 halves its
    // brightness.
    EXPECT_EQ(Color::HSVToRGB(0.5f, 1.0f, 0.5f), Color(0, 0.5f, 0.5f));
    EXPECT_EQ(Color::HSVToRGB(0.3f, 0.0f, 0.25f), Color(0.25f, 0.25f, 0.25f));
    const Color samples[] = {
        {0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.3f}, {0.5f, 0.5f, 0.1f}, {0.05f, 0.8f, 0.2f}};
    for (const Color& color : samples) {
        float h, s, v;
        Color::RGBToHSV(color, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), color) << h << " " << s << " " << v;
    }
    Color mid(0.5f, 0.2f, 0.9f, 0.4f);
    Color there = mid.linear().gamma();
    EXPECT_NEAR(there.r, mid.r, 1e-5f);
    EXPECT_NEAR(there.b, mid.b, 1e-5f);
    // Alpha passes through both conversions unchanged; the curve applies to the colour channels
    // only.
    EXPECT_EQ(there.a, 0.4f);
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().r, 0.214041f, 1e-5f);
}
