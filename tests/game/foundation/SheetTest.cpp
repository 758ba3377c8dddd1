/*
 * Loads sheets through SheetRegistry and checks the frames they hand out: their rectangles, names,
 * texture coordinates, copied pixels and drawing areas. A RegisteredSheet supplies the data and
 * atlas under a resource name, GetSheet parses and keeps the sheet, and the frames are then asked
 * for by name. Sheet data counts y from the top while texture coordinates and GetPixel count from
 * the bottom, so many expected values are flipped. The second half feeds in damaged sheets, which
 * must give null and a logged reason.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Color32.h"
#include "game/foundation/Sheet.h"
#include "game/foundation/SheetRegistry.h"
#include "tests/game/foundation/SheetFixture.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::SheetFramePtr;
using blockbox::SheetPtr;
using blockbox::SheetRegistry;
using sheettest::RegisteredSheet;

namespace {

// The values come from divisions and scaling, so each field is compared with gtest's float
// tolerance and not bit by bit.
void ExpectRect(const Rect& actual, Rect expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class SheetTest : public ::testing::Test {
protected:
    // The registry keeps the sheets it has loaded, and several tests share one fixture name.
    // Clearing it makes each test load afresh.
    void SetUp() override { SheetRegistry::Clear(); }
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(SheetTest, AnEmptyOrUnknownNameGivesNullSilently) {
    EXPECT_EQ(SheetRegistry::GetSheet(""), nullptr);
    EXPECT_EQ(SheetRegistry::GetSheet("TestSheets/Nowhere"), nullptr);
    // A name that leads to no sheet is an ordinary answer here, unlike a sheet that exists but is
    // damaged, which logs errors.
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0);
}

TEST_F(SheetTest, LoadsTheFixtureOnceWithItsFrameRectangles) {
    RegisteredSheet fixture(sheettest::kFixtureName, sheettest::kFixtureData);
    SheetPtr sheet = SheetRegistry::GetSheet(fixture.name());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(SheetRegistry::GetSheet(fixture.name()), sheet) << "kept, not loaded again";
    EXPECT_EQ(sheet->frameCount(), 4u);
    EXPECT_EQ(sheet->width(), 256.0f);
    EXPECT_EQ(sheet->height(), 128.0f);
    EXPECT_EQ(sheet->meta().scale, 1.0f);
    EXPECT_EQ(sheet->meta().text, "fixture.png");
    EXPECT_EQ(sheet->meta().textureSize.w, 256.0f);

    SheetFramePtr star = sheet->TryFrame("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->frame().x, 100);
    EXPECT_EQ(star->frame().y, 10);
    EXPECT_EQ(star->frame().w, 50);
    EXPECT_EQ(star->frame().h, 40);
    EXPECT_EQ(star->spriteSourceSize().x, 10);
    EXPECT_EQ(star->spriteSourceSize().y, 20);
    EXPECT_EQ(star->sourceSize().w, 100);
    EXPECT_TRUE(star->trimmed());
    EXPECT_FALSE(star->rotated());
    // The size is that of the untrimmed canvas, not the 50 x 40 cut-out.
    EXPECT_EQ(star->size(), Vector2(100, 100));

    SheetFramePtr text = sheet->TryFrame("abcd");
    ASSERT_NE(text, nullptr) << "numbers written as text read as numbers";
    EXPECT_EQ(text->frame().x, 200);
    EXPECT_EQ(text->frame().h, 8);
    EXPECT_FALSE(text->trimmed());
    EXPECT_FALSE(text->rotated());
}

TEST_F(SheetTest, TextureRectanglesOfPlainAndRotatedFrames) {
    RegisteredSheet fixture(sheettest::kFixtureName, sheettest::kFixtureData);
    SheetPtr sheet = SheetRegistry::GetSheet(fixture.name());
    ASSERT_NE(sheet, nullptr);
    // The frame is 64 x 32 at the top left of a 256 x 128 atlas. Seen from the bottom it starts at
    // 1 - 32 / 128 = 0.75.
    ExpectRect(sheet->TryFrame("hero.png")->uv(), Rect(0, 0.75f, 0.25f, 0.25f));
    // A rotated frame lies on its side in the atlas, so the 64 x 32 image takes 32 / 256 = 0.125
    // across and 64 / 128 = 0.5 upwards.
    ExpectRect(sheet->TryFrame("hero_turned.png")->uv(), Rect(0, 0.5f, 0.125f, 0.5f));
    ExpectRect(sheet->TryFrame("star.png")->uv(),
               Rect(100 / 256.0f, 1 - 10 / 128.0f - 40 / 128.0f, 50 / 256.0f, 40 / 128.0f));
}

TEST_F(SheetTest, NamesAreCompletedByTheImageSuffixes) {
    RegisteredSheet fixture(sheettest::kFixtureName, sheettest::kFixtureData);
    SheetPtr sheet = SheetRegistry::GetSheet(fixture.name());
    ASSERT_NE(sheet, nullptr);
    SheetFramePtr hero = sheet->TryFrame("hero.png");
    // The lookups return the same frame object whether or not the suffix is written, so pointers
    // can be compared.
    EXPECT_EQ(sheet->FrameByName("hero"), hero);
    EXPECT_EQ(sheet->FindFrame("hero.png"), hero);
    EXPECT_EQ(sheet->FindFrame("hero"), hero);
    // TryFrame takes the name exactly as it stands in the data and adds no suffix.
    EXPECT_EQ(sheet->TryFrame("hero"), nullptr);
    EXPECT_TRUE(sheet->HasFrame("star"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    // GetFrame also answers null for a missing name but logs a warning that names it. The count
    // just before shows that the earlier lookups, TryFrame's miss included, stayed silent.
    EXPECT_EQ(sheet->GetFrame("villain"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "villain"));
    EXPECT_EQ(hero->baseName(), "hero");
    EXPECT_EQ(sheet->TryFrame("abcd")->baseName(), "") << "no dot: no base name";
}

TEST(SheetFrameName, BaseNameDropsAThreeLetterExtension) {
    RegisteredSheet fixture("TestSheets/Names", R"({"frames": {
        "a.png": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}, "sourceSize": {"w": 1, "h": 1}},
        "b.pn": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}, "sourceSize": {"w": 1, "h": 1}}},
        "meta": {"size": {"w": 256, "h": 128}, "scale": 1}})");
    SheetPtr sheet = SheetRegistry::GetSheet(fixture.name());
    ASSERT_NE(sheet, nullptr);
    // Five characters are the shortest name that leaves something once the dot and three letters
    // are gone.
    EXPECT_EQ(sheet->TryFrame("a.png")->baseName(), "a");
    EXPECT_EQ(sheet->TryFrame("b.pn")->baseName(), "") << "four characters are not enough";
}

TEST_F(SheetTest, CopyOfATrimmedFrameRestoresItsTransparentBorder) {
    RegisteredSheet fixture(sheettest::kFixtureName, sheettest::kFixtureData);
    SheetPtr sheet = SheetRegistry::GetSheet(fixture.name());
    ASSERT_NE(sheet, nullptr);
    Ref<Texture2D> copy = sheet->CopyFrameTexture("star.png");
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->width(), 100);
    ASSERT_EQ(copy->height(), 100);
    for (int column = 0; column < 100; ++column) {
        for (int top = 0; top < 100; ++top) {
            // GetPixel counts rows from the bottom, so row "top" of the 100 high canvas is read at
            // 99 - top.
            const Color32 pixel = static_cast<Color32>(copy->GetPixel(column, 99 - top));
            // The cut-out is 50 x 40 at (10, 20), so it covers columns 10 to 59 and rows 20 to 59
            // of the canvas.
            const bool inside = column >= 10 && column < 60 && top >= 20 && top < 60;
            if (!inside) {
                // Only alpha matters in the border; its colour is left open.
                ASSERT_EQ(pixel.a, 0) << column << "," << top;
                continue;
            }
            // Atlas (100 + u, 10 + v) with u = column - 10, v = top - 20.
            ASSERT_EQ(pixel, Color32(static_cast<std::uint8_t>(90 + column),
                                     static_cast<std::uint8_t>(top - 10), 200, 255))
                << column << "," << top;
        }
    }
    EXPECT_EQ(sheet->CopyFrameTexture("star.png"), copy) << "cached by name";
    // The cache goes by the name as asked for, so "star" and "star.png" hold separate textures of
    // one frame.
    Ref<Texture2D> other = sheet->CopyFrameTexture("star");
    EXPECT_TRUE(other);
    EXPECT_NE(other, copy) << "another name makes another copy";
    EXPECT_FALSE(sheet->CopyFrameTexture("moon"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "moon"));
}

TEST_F(SheetTest, CopyOfARotatedFrameTurnsItBack) {
    RegisteredSheet fixture(sheettest::kFixtureName, sheettest::kFixtureData);
    SheetPtr sheet = SheetRegistry::GetSheet(fixture.name());
    ASSERT_NE(sheet, nullptr);
    Ref<Texture2D> copy = sheet->CopyFrameTexture("hero_turned.png");
    ASSERT_TRUE(copy);
    // The copy has the upright size, 64 x 32, although the atlas holds the frame 32 wide and 64
    // high.
    ASSERT_EQ(copy->width(), 64);
    ASSERT_EQ(copy->height(), 32);
    // Canvas (cx, cy from the top) comes from atlas (31 - cy, cx).
    for (auto [cx, cy] : {std::pair{0, 0}, {63, 0}, {0, 31}, {40, 7}}) {
        // The atlas colours give away their origin: red is the column and green the row. Canvas
        // (40, 7) must therefore show red 31 - 7 = 24 and green 40, and a turn the wrong way would
        // change both.
        EXPECT_EQ(
            static_cast<Color32>(copy->GetPixel(cx, 31 - cy)),
            Color32(static_cast<std::uint8_t>(31 - cy), static_cast<std::uint8_t>(cx), 200, 255))
            << cx << "," << cy;
    }
}

TEST_F(SheetTest, DrawingATrimmedFrameScalesItsOffsetAndSize) {
    RegisteredSheet fixture(sheettest::kFixtureName, sheettest::kFixtureData);
    SheetPtr sheet = SheetRegistry::GetSheet(fixture.name());
    ASSERT_NE(sheet, nullptr);
    // The 100 x 100 canvas is drawn at 200 x 200, a factor of 2. The offset becomes 5 + 10 * 2 =
    // 25 and 7 + 20 * 2 = 47, the size 100 x 80.
    ExpectRect(sheet->TryFrame("star.png")->DrawRect(Rect(5, 7, 200, 200)), Rect(25, 47, 100, 80));
    // A rotated frame keeps the centre with width and height exchanged.
    ExpectRect(sheet->TryFrame("hero_turned.png")->DrawRect(Rect(0, 0, 64, 32)),
               Rect(16, -16, 32, 64));
}

namespace {

struct BrokenSheet {
    const char* name;
    std::string data;
};

// Puts the given text beside a valid frame, so a null sheet shows that one bad frame rejects the
// whole sheet and the good one is not kept.
std::string WithFrame(const std::string& frame) {
    return R"({"frames": {"good.png": {"frame": {"x": 0, "y": 0, "w": 8, "h": 8},
               "sourceSize": {"w": 8, "h": 8}}, "bad.png": )" +
           frame + R"(}, "meta": {"size": {"w": 256, "h": 128}, "scale": 1}})";
}

class BrokenSheets : public ::testing::TestWithParam<BrokenSheet> {};

}  // namespace

// Each loads nothing, logs which sheet and why, and reads no pixel outside the atlas.
TEST_P(BrokenSheets, LoadNoFrameAndLogTwoErrors) {
    SheetRegistry::Clear();
    testsupport::LogCapture log;
    RegisteredSheet broken("TestSheets/Broken", GetParam().data);
    EXPECT_EQ(SheetRegistry::GetSheet(broken.name()), nullptr);
    // Counted before the second GetSheet, which tries the load again and may log more.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "TestSheets/Broken"));
    EXPECT_EQ(SheetRegistry::GetSheet(broken.name()), nullptr) << "tried again, failed again";
}

// The first three cases break the outer structure, the others a single frame. Among the bounds,
// 250 + 8 = 258 passes the width of 256. The rotated frame is 40 wide and 8 high but takes 40 rows
// in the atlas, so 100 + 40 = 140 passes the height of 128; unrotated it would end at 108 and fit.
INSTANTIATE_TEST_SUITE_P(
    All, BrokenSheets,
    ::testing::Values(
        BrokenSheet{"not an object", "[1, 2, 3]"}, BrokenSheet{"no meta", R"({"frames": {}})"},
        BrokenSheet{"no frames", R"({"meta": {"size": {"w": 4, "h": 4}}})"},
        BrokenSheet{
            "text in an integer",
            WithFrame(
                R"({"frame": {"x": "ten", "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}})")},
        BrokenSheet{
            "fraction in an integer",
            WithFrame(
                R"({"frame": {"x": 1.5, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}})")},
        BrokenSheet{"no source size", WithFrame(R"({"frame": {"x": 0, "y": 0, "w": 8, "h": 8}})")},
        BrokenSheet{"frame not an object", WithFrame("17")},
        BrokenSheet{
            "not a boolean",
            WithFrame(
                R"({"frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "rotated": "yes", "sourceSize": {"w": 8, "h": 8}})")},
        BrokenSheet{
            "past the right edge",
            WithFrame(
                R"({"frame": {"x": 250, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}})")},
        BrokenSheet{
            "rotated past the bottom",
            WithFrame(
                R"({"frame": {"x": 0, "y": 100, "w": 40, "h": 8}, "rotated": true, "sourceSize": {"w": 40, "h": 8}})")},
        BrokenSheet{
            "negative origin",
            WithFrame(
                R"({"frame": {"x": -1, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}})")}),
    testsupport::CaseName{});

// The data declares 256 x 128, where a frame from x 200 to 208 fits, but the atlas given here is
// only 128 wide. The bounds must hold for the real texture as well as for the declared size.
TEST_F(SheetTest, AFrameInsideTheDeclaredSizeButOutsideTheTextureLoadsNothing) {
    RegisteredSheet small("TestSheets/Small",
                          WithFrame(R"({"frame": {"x": 200, "y": 0, "w": 8, "h": 8},
                          "sourceSize": {"w": 8, "h": 8}})"),
                          sheettest::MakeFixtureAtlas(128, 128));
    EXPECT_EQ(SheetRegistry::GetSheet(small.name()), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "outside its atlas"));
}
