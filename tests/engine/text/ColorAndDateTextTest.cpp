/*
 * Checks the text forms of colours and of points in time. UTC forms are compared with fixed
 * strings, while local forms are compared with what the C library prints for the same second.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/text/ColorText.h"
#include "engine/text/DateTimeText.h"

using namespace engine;

TEST(ColorText, ThreeDecimalsInRgba) {
    EXPECT_EQ(ColorToString(Color(1.0f, 0.5f, 0.0f)), "RGBA(1.000, 0.500, 0.000, 1.000)");
    // Values outside 0 to 1 are printed as they are, without clamping.
    EXPECT_EQ(ColorToString(Color(0.12345f, -0.25f, 2.0f, 0.0f)),
              "RGBA(0.123, -0.250, 2.000, 0.000)");
    EXPECT_EQ(Color32ToString(Color32(255, 128, 0, 7)), "RGBA(255, 128, 0, 7)");
}

TEST(DateTimeText, UtcAndLocalForms) {
    // 2023-11-14 22:13:20 UTC, plus a fraction that is dropped.
    auto time = std::chrono::system_clock::from_time_t(1700000000) + std::chrono::milliseconds(999);
    EXPECT_EQ(DateTimeText::FormatUtc(time), "2023-11-14 22:13:20");
    EXPECT_EQ(DateTimeText::FormatCompactUtc(time), "20231114_221320");
    EXPECT_EQ(DateTimeText::FormatIso8601Utc(time), "2023-11-14T22:13:20Z");
    EXPECT_EQ(DateTimeText::FormatUtc(std::chrono::system_clock::from_time_t(0)),
              "1970-01-01 00:00:00");

    std::time_t raw = 1700000000;
    std::tm local{};
    // Building the expected text from the machine's own time zone lets the test pass wherever it
    // runs.
    localtime_r(&raw, &local);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &local);
    EXPECT_EQ(DateTimeText::FormatLocal(time), expected);
    std::strftime(expected, sizeof expected, "%Y%m%d_%H%M%S", &local);
    EXPECT_EQ(DateTimeText::FormatCompactLocal(time), expected);
}
