/*
 * Checks the point and bilinear resizing of pixel buffers and textures. Small results are worked
 * out by hand, larger ones are compared with a plain reference written here, and each thread count
 * must give the same image as a single thread. ResizePixels works on a buffer and throws on
 * unusable arguments; Resize, Point and Bilinear change a texture in place and answer false
 * instead. Buffers hold their rows one after another, starting with the bottom row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/TextureResizer.h"
#include "tests/support/TestSupport.h"

using blockbox::ResizeFilter;
using blockbox::TextureResizer;
using engine::Color32;

namespace {

// The red channel of a 4 x 4 source, rows bottom to top; green marks the row, blue the
// column, so a wrong row or column shows in the result.
constexpr int kRed[4][4] = {
    {0, 100, 200, 40},
    {80, 20, 60, 0},
    {10, 30, 250, 94},
    {0, 0, 0, 0},
};

// Fills the buffer row by row, so pixel (x, y) is at index y * 4 + x. The factor 60 keeps the
// marks well apart and within a byte, at most 180.
std::vector<Color32> Source4x4() {
    std::vector<Color32> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels.emplace_back(kRed[y][x], 60 * y, 60 * x, 255);
        }
    }
    return pixels;
}

// Reduces the pixels to one channel, so an expected image can be written as a short list of
// numbers.
std::vector<int> Reds(const std::vector<Color32>& pixels) {
    std::vector<int> reds;
    for (const Color32& p : pixels) {
        reds.push_back(p.r);
    }
    return reds;
}

struct HandCase {
    const char* name;
    ResizeFilter filter;
    int width;
    int height;
    std::vector<int> red;  // rows bottom to top
};

// Each parameter pairs a case with a thread count, which makes 5 x 3 = 15 tests.
class HandComputed : public ::testing::TestWithParam<std::tuple<HandCase, int>> {};

}  // namespace

// Bilinear steps are (4 - 1) / n; point steps 4 / n. 4 -> 2 samples columns 0 and 1.5,
// so the right half blends columns 1 and 2.
TEST_P(HandComputed, MatchesTheHandComputedPixels) {
    const auto& [c, threads] = GetParam();
    auto result =
        TextureResizer::ResizePixels(Source4x4(), 4, 4, c.width, c.height, c.filter, threads);
    EXPECT_EQ(Reds(result), c.red) << c.name << " on " << threads << " threads";
}

// The results are one or two rows high, so the run with 8 threads has more threads than rows to
// share out.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandComputed,
    ::testing::Combine(
        ::testing::Values(
            // (1, 1): lerp(lerp(20, 60, .5), lerp(30, 250, .5), .5) = 90.
            HandCase{"bilinear 2x2", ResizeFilter::Bilinear, 2, 2, {0, 150, 45, 90}},
            // Columns 0, .75, 1.5, 2.25; rows 0 and 1.5. 127.5 + .5 rounds to 128.
            HandCase{
                "bilinear 4x2", ResizeFilter::Bilinear, 4, 2, {0, 75, 150, 160, 45, 30, 90, 128}},
            HandCase{"bilinear 3x1", ResizeFilter::Bilinear, 3, 1, {0, 100, 200}},
            HandCase{"point 2x2", ResizeFilter::Point, 2, 2, {0, 200, 10, 250}},
            // Columns 0, 1.33, 2.67 truncate to 0, 1, 2; rows 0 and 2.
            HandCase{"point 3x2", ResizeFilter::Point, 3, 2, {0, 100, 200, 10, 30, 250}}),
        ::testing::Values(1, 2, 8)));

// The sizes are chosen so that seven threads cannot split the rows evenly: 17 = 2 * 7 + 3 and 80 =
// 11 * 7 + 3. A gap or overlap between the shares would show as a difference.
TEST(TextureResizer, OneAndManyThreadsGiveTheSameImage) {
    // The fixed seed repeats the same numbers on each run. The order in which the four channel
    // arguments draw them is up to the compiler, which does no harm as both sides resize the same
    // source.
    std::mt19937 random(7);
    std::vector<Color32> source(61 * 37);
    for (Color32& p : source) {
        p = Color32(random() % 256, random() % 256, random() % 256, random() % 256);
    }
    for (ResizeFilter filter : {ResizeFilter::Point, ResizeFilter::Bilinear}) {
        for (auto [w, h] : {std::pair{23, 17}, std::pair{100, 80}}) {
            auto single = TextureResizer::ResizePixels(source, 61, 37, w, h, filter, 1);
            EXPECT_EQ(TextureResizer::ResizePixels(source, 61, 37, w, h, filter, 7), single);
            // Zero is accepted as a thread count and must not change the image.
            EXPECT_EQ(TextureResizer::ResizePixels(source, 61, 37, w, h, filter, 0), single);
        }
    }
}

// The bilinear rule written out plainly, channel by channel in floats, rounded half to even.
std::vector<Color32> ReferenceBilinear(const std::vector<Color32>& source, int w, int h, int newW,
                                       int newH) {
    // The step uses w - 1, so the last sample stays short of the last column. From 97 to 31
    // columns the step is 96 / 31, and column 30 samples at about 92.9.
    const float ratioX = static_cast<float>(w - 1) / static_cast<float>(newW);
    const float ratioY = static_cast<float>(h - 1) / static_cast<float>(newH);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    std::vector<Color32> target;
    for (int y = 0; y < newH; ++y) {
        const float fy = static_cast<float>(y) * ratioY;
        const int y1 = static_cast<int>(std::floor(fy));
        // The clamp matters for a source one pixel high, where row 1 does not exist and row 0 is
        // blended with itself.
        const int y2 = std::min(y1 + 1, h - 1);
        for (int x = 0; x < newW; ++x) {
            const float fx = static_cast<float>(x) * ratioX;
            const int x1 = static_cast<int>(std::floor(fx));
            const int x2 = std::min(x1 + 1, w - 1);
            Color32 out;
            for (int k = 0; k < 4; ++k) {
                // Converted to float before blending, because a difference such as 20 - 60 must be
                // able to go negative.
                auto at = [&](int px, int py) { return float(source[py * w + px][k]); };
                // Both rows share the horizontal weight; "top" is row y1 and "bottom" row y2,
                // blended afterwards by the vertical weight.
                const float top = lerp(at(x1, y1), at(x2, y1), fx - std::floor(fx));
                const float bottom = lerp(at(x1, y2), at(x2, y2), fx - std::floor(fx));
                // The default rounding mode takes halves to the even neighbour: 0.5 gives 0, 1.5
                // gives 2 and 2.5 gives 2.
                out[k] = static_cast<std::uint8_t>(std::nearbyint(lerp(top, bottom, fy - y1)));
            }
            target.push_back(out);
        }
    }
    return target;
}

TEST(TextureResizer, BilinearFollowsThePlainRuleOnAnyImage) {
    std::mt19937 random(11);
    std::vector<Color32> source(97 * 53);
    for (Color32& p : source) {
        p = Color32(random() % 256, random() % 256, random() % 256, random() % 256);
    }
    // Covers shrinking, enlarging and the unchanged size. The last is no plain copy: with a step
    // of 96 / 97, column 1 samples at about 0.99 and blends two pixels.
    for (auto [w, h] : {std::pair{31, 17}, std::pair{200, 120}, std::pair{97, 53}}) {
        EXPECT_EQ(TextureResizer::ResizePixels(source, 97, 53, w, h, ResizeFilter::Bilinear, 3),
                  ReferenceBilinear(source, 97, 53, w, h))
            << w << " x " << h;
    }
}

TEST(TextureResizer, ResizesATextureInPlace) {
    auto texture = engine::New<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32, false);
    texture->SetPixels32(Source4x4());
    // Kept for comparison, since the resize must raise the number for the new pixels to count as a
    // change.
    auto version = texture->version();
    ASSERT_TRUE(TextureResizer::Bilinear(texture, 2, 2));
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(Reds(texture->GetPixels32()), (std::vector<int>{0, 150, 45, 90}));
    EXPECT_GT(texture->version(), version) << "the new pixels are applied";

    ASSERT_TRUE(TextureResizer::Point(texture, 1, 1));
    // A single point sample lands on column 0 and row 0, which both resizes leave as the source's
    // first pixel.
    EXPECT_EQ(texture->GetPixels32()[0], Color32(0, 0, 0, 255));
}

// A source one pixel wide or high repeats that pixel instead of reading past the image.
TEST(TextureResizer, OnePixelSourcesRepeatTheirPixel) {
    struct Case {
        int sourceWidth, sourceHeight, width, height;
    };
    for (Case c : {Case{1, 4, 3, 2}, Case{4, 1, 2, 3}, Case{1, 1, 5, 5}, Case{1, 3, 1, 7}}) {
        std::vector<Color32> source;
        for (int i = 0; i < c.sourceWidth * c.sourceHeight; ++i) {
            // Red differs from pixel to pixel, so a sample taken from the wrong place along the
            // longer side is visible.
            source.emplace_back(10 * i, 20, 30, 255);
        }
        for (ResizeFilter filter : {ResizeFilter::Point, ResizeFilter::Bilinear}) {
            auto result = TextureResizer::ResizePixels(source, c.sourceWidth, c.sourceHeight,
                                                       c.width, c.height, filter, 3);
            ASSERT_EQ(result.size(), static_cast<std::size_t>(c.width * c.height));
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    const Color32 p = result[y * c.width + x];
                    EXPECT_EQ(p.g, 20);
                    // Which side is one pixel long decides what must be constant: the whole image,
                    // each row or each column. Along the other side the values may vary.
                    if (c.sourceWidth == 1 && c.sourceHeight == 1) {
                        EXPECT_EQ(p, source[0]);
                    } else if (c.sourceWidth == 1) {
                        // Compared with the first pixel of the same row.
                        EXPECT_EQ(p.r, result[y * c.width].r) << "a row is one colour";
                    } else {
                        // Compared with the pixel in row 0 of the same column.
                        EXPECT_EQ(p.r, result[x].r) << "a column is one colour";
                    }
                }
            }
        }
    }
}

TEST(TextureResizer, UnusableSizesAreRefusedAndLeaveTheTextureAsItWas) {
    testsupport::LogCapture log;
    auto texture = engine::New<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32, false);
    texture->SetPixels32(Source4x4());
    const auto before = texture->GetPixels32();
    for (auto [w, h] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{0, 0}, std::pair{-3, 2},
                        std::pair{2, engine::Texture2D::kMaxSize + 1}}) {
        for (ResizeFilter filter : {ResizeFilter::Point, ResizeFilter::Bilinear}) {
            // Without this, the error of an earlier round would satisfy the check below.
            log.Clear();
            EXPECT_FALSE(TextureResizer::Resize(texture, w, h, filter)) << w << " x " << h;
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "TextureResizer"));
            EXPECT_EQ(texture->width(), 4);
            // Both size and pixels are compared, so a refusal has to come before anything is
            // written.
            EXPECT_EQ(texture->GetPixels32(), before);
            // The size just over kMaxSize is tried on the texture only; the buffer version is
            // checked for zero and negative sizes.
            if (w <= 0 || h <= 0) {
                EXPECT_THROW(TextureResizer::ResizePixels(before, 4, 4, w, h, filter),
                             std::invalid_argument);
            }
        }
    }
    EXPECT_FALSE(TextureResizer::Bilinear(nullptr, 2, 2));
    // A texture without pixels offers nothing to sample, so it is refused although the target size
    // is fine.
    auto empty = engine::New<engine::Texture2D>(0, 0);
    EXPECT_FALSE(TextureResizer::Bilinear(empty, 2, 2));
    // The buffer holds 16 pixels while 3 x 4 claims 12; the mismatch is refused even though
    // reading 12 would stay inside it.
    EXPECT_THROW(TextureResizer::ResizePixels(before, 3, 4, 2, 2, ResizeFilter::Point),
                 std::invalid_argument)
        << "a buffer that does not match its size";
}
