// Text layout: wrapping, alignment, truncation, ellipsis and fitting a size to the box.
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextGeometry.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;

// Checks text from font to quads: font metrics and glyph bitmaps, the atlas that stores them, the
// layout that breaks and places lines, and the geometry built from that layout. Most layout tests
// fill in settings here, call TextLayout::Layout, and inspect the lines, the visible text and the
// truncated flag. Boxes are often sized from measured text, so expectations follow the font's own
// widths and not fixed numbers. Layout y runs down from the top of the box, the reverse of the
// canvas.
TextLayoutSettings Box(float width, float height, float size = 20.0f) {
    TextLayoutSettings settings;
    settings.fontSize = size;
    settings.boxSize = {width, height};
    return settings;
}

// Measures with the regular default face. The default size must stay equal to the one in Box, or
// boxes built from this width would no longer match the text laid out in them.
float Width(const std::string& text, float size = 20.0f) {
    return TextLayout::PreferredSize(text, Font::Default(), size).x;
}

TEST(FontTest, DefaultFacesLoadWithSensibleMetrics) {
    Ref<Font> regular = Font::Default();
    ASSERT_TRUE(regular);
    Ref<Font> bold = Font::DefaultBold();
    ASSERT_TRUE(bold);
    EXPECT_NE(regular.get(), bold.get());
    EXPECT_FALSE(bold->syntheticBold()) << "DejaVu ships a bold file";
    EXPECT_GT(regular->Ascender(20), 15.0f);
    // Negative because it is measured from the baseline with up as positive, so ascender minus
    // descender is the full height of a line.
    EXPECT_LT(regular->Descender(20), -3.0f);
    EXPECT_NEAR(regular->LineHeight(20), regular->Ascender(20) - regular->Descender(20), 0.5f);
    // Scalable: twice the size, twice the width.
    EXPECT_NEAR(regular->Advance(U'W', 40), 2 * regular->Advance(U'W', 20), 1e-3f);
    EXPECT_GT(bold->Advance(U'W', 20), regular->Advance(U'W', 20));
    // The ellipsis overflow mode draws this character, so the default face has to contain it.
    EXPECT_TRUE(regular->HasCharacter(TextLayout::kEllipsis));
}

TEST(FontTest, MissingFileIsNullAndLogged) {
    // Failure is reported as a null Ref, so a caller has to test the result before using it.
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf"));
}

TEST(GlyphAtlasTest, PacksWithoutOverlapAndGrowsKeepingPlaces) {
    // The page starts at 64 x 64 and may grow to at most 256 on a side.
    GlyphAtlas atlas(64, 64, 256);
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 40; ++i) {
        // Widths run over 10..16 and heights over 12..16 with different periods, giving a mix of
        // shapes. Forty regions of even the smallest size, 10 x 12, need 4800 pixels, more than
        // the 4096 of the first page, so growth is forced.
        auto region = atlas.Allocate(10 + i % 7, 12 + i % 5);
        ASSERT_TRUE(region) << i;
        regions.push_back(*region);
    }
    EXPECT_GT(atlas.width() * atlas.height(), 64 * 64) << "it had to grow";
    // An unchanged generation means regions handed out before the growth are still where they
    // were, which the pairwise check below confirms against the final size.
    EXPECT_EQ(atlas.generation(), 1u) << "growing keeps placements";
    for (std::size_t a = 0; a < regions.size(); ++a) {
        const AtlasRegion& r = regions[a];
        EXPECT_LE(r.x + r.width, atlas.width());
        EXPECT_LE(r.y + r.height, atlas.height());
        for (std::size_t b = a + 1; b < regions.size(); ++b) {
            const AtlasRegion& o = regions[b];
            // Two rectangles are apart when one ends before the other starts on at least one axis.
            // Sharing an edge is allowed, hence <= and not <.
            bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                         o.y + o.height <= r.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    }
    // No growth can make room for a width of 300 when the limit is 256, so the allocation comes
    // back empty.
    EXPECT_FALSE(atlas.Allocate(300, 10)) << "wider than the largest page";
}

TEST(FontTest, GlyphBitmapsAreAntiAliasedCoverage) {
    Ref<Font> font = Font::Default();
    GlyphBitmap a = font->Glyph(U'O', 32);
    ASSERT_TRUE(a.inAtlas);
    EXPECT_GT(a.region.width, 10);
    EXPECT_GT(a.bearingY, 15);
    // A reference, taken after the glyph is placed, so the width used as the row stride below is
    // that of the page holding it.
    const GlyphAtlas& atlas = font->atlas();
    int partial = 0;
    int full = 0;
    for (int y = 0; y < a.region.height; ++y) {
        for (int x = 0; x < a.region.width; ++x) {
            // One byte of coverage per pixel, stored row by row across the whole page, so each row
            // advances by the atlas width and not by the glyph's.
            int value = atlas.pixels()[(a.region.y + y) * atlas.width() + a.region.x + x];
            partial += value > 0 && value < 255 ? 1 : 0;
            full += value == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(partial, 10) << "edges are shaded, not aliased";
    EXPECT_GT(full, 10);
    // Callers have to look at inAtlas before using the region, as a space moves the pen but has
    // nothing to draw.
    EXPECT_FALSE(font->Glyph(U' ', 32).inAtlas) << "a space has no bitmap";
    // Asking again must find the stored glyph and not pack a second copy.
    GlyphBitmap again = font->Glyph(U'O', 32);
    EXPECT_EQ(again.region.x, a.region.x);
    EXPECT_EQ(again.region.y, a.region.y);
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    float word = Width("alpha");
    // Room for two words and a space but not for three, so four words make two lines. The space at
    // a break is dropped from the visible text.
    auto settings = Box(word * 2.5f, 500);
    TextLayoutResult result = TextLayout::Layout("alpha beta gamma delta", settings);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.VisibleText(), "alpha beta\ngamma delta");
    for (const LaidOutLine& line : result.lines) {
        EXPECT_LE(line.width, settings.boxSize.x);
    }
    // The second line has the larger baseline because y grows downwards.
    EXPECT_GT(result.lines[1].baseline, result.lines[0].baseline);
    EXPECT_FALSE(result.truncated);
}

TEST(TextLayoutTest, BreaksAWordTooLongForALine) {
    // Exactly four letters wide, so a line that just fits must be accepted. The expected split
    // also needs "efgh" to be no wider than "abcd" and "efghi" to be wider, which depends on the
    // default face.
    auto settings = Box(Width("abcd"), 500);
    TextLayoutResult result = TextLayout::Layout("abcdefghij", settings);
    EXPECT_EQ(result.VisibleText(), "abcd\nefgh\nij");
}

TEST(TextLayoutTest, KeepsExplicitLineBreaksAndRichTextTagsLiterally) {
    TextLayoutResult result = TextLayout::Layout("<b>one</b>\ntwo", Box(1000, 500));
    EXPECT_EQ(result.VisibleText(), "<b>one</b>\ntwo");
}

TEST(TextLayoutTest, NoWrappingKeepsOneLine) {
    auto settings = Box(Width("alpha"), 500);
    settings.wordWrapping = false;
    TextLayoutResult result = TextLayout::Layout("alpha beta gamma", settings);
    ASSERT_EQ(result.lines.size(), 1u);
    // The line keeps its full width and runs past the box.
    EXPECT_GT(result.lines[0].width, settings.boxSize.x);
}

struct OverflowCase {
    const char* name;
    bool wrap;
    // Decides what is cut when wrapping is off; with wrapping on, lines are broken at the width
    // and the vertical mode decides.
    TextOverflowModes horizontal;
    TextOverflowModes vertical;
    // Shown text; for an ellipsis, what comes before the cut line.
    const char* expected;
    // Set when text was dropped, not when it merely sticks out of the box: both overflow cases
    // expect false.
    bool truncated;
};

class TextOverflowTest : public ::testing::TestWithParam<OverflowCase> {};

// Words of one width, so the lines are known: a box two lines tall, "word word" wide.
TEST_P(TextOverflowTest, CutsAsAsked) {
    const OverflowCase& c = GetParam();
    Ref<Font> font = Font::Default();
    const float size = 20.0f;
    // One line takes ascender minus descender and the second adds a line height. The extra unit on
    // each side absorbs rounding without letting in another letter or line.
    auto settings = Box(Width("word word") + 1.0f,
                        font->Ascender(size) - font->Descender(size) + font->LineHeight(size) + 1);
    settings.wordWrapping = c.wrap;
    settings.horizontalOverflow = c.horizontal;
    settings.verticalOverflow = c.vertical;
    const std::string text = "word word word word word word";
    TextLayoutResult result = TextLayout::Layout(text, settings);
    EXPECT_EQ(result.truncated, c.truncated) << c.name;
    std::string shown = result.VisibleText();
    bool ellipsis = c.wrap ? c.vertical == TextOverflowModes::Ellipsis
                           : c.horizontal == TextOverflowModes::Ellipsis;
    if (!ellipsis) {
        EXPECT_EQ(shown, c.expected) << c.name;
    } else {
        // The cut line is the longest start of "word word" that fits with the ellipsis.
        const std::string mark = "\u2026";
        ASSERT_TRUE(shown.starts_with(c.expected)) << shown;
        ASSERT_TRUE(shown.ends_with(mark)) << shown;
        // Strips the known lines from the front and the mark from the back. If "word word\nword
        // wo…" were shown, "word wo" would remain. Sizes are in bytes, and mark.size() covers all
        // the bytes of the one character.
        std::string kept =
            shown.substr(std::string(c.expected).size(),
                         shown.size() - mark.size() - std::string(c.expected).size());
        ASSERT_TRUE(std::string("word word").starts_with(kept)) << kept;
        EXPECT_LE(Width(kept + mark), settings.boxSize.x + 0.01f);
        // One more letter must be too wide, which together with the check above pins the cut to a
        // single place. Keeping the whole of "word word" would fail too, as the box has only one
        // unit to spare for the mark.
        std::string longer = std::string("word word").substr(0, kept.size() + 1);
        EXPECT_GT(Width(longer + mark), settings.boxSize.x) << "could have kept more";
    }
    for (const LaidOutLine& line : result.lines) {
        // Leaves out unwrapped text that may overflow, the one combination where a line can be
        // wider than the box.
        if (c.horizontal != TextOverflowModes::Overflow || c.wrap) {
            EXPECT_LE(line.width, settings.boxSize.x + 0.01f) << c.name;
        }
    }
}

// Wrapped, the six words fill three lines while the box holds two, so the vertical mode decides
// the third. Unwrapped there is one line, which fits the height, so vertical Truncate cuts nothing
// in the "one line, overflow" case.
INSTANTIATE_TEST_SUITE_P(
    Modes, TextOverflowTest,
    ::testing::Values(OverflowCase{"wrap, overflow", true, TextOverflowModes::Overflow,
                                   TextOverflowModes::Overflow, "word word\nword word\nword word",
                                   false},
                      OverflowCase{"wrap, truncate", true, TextOverflowModes::Overflow,
                                   TextOverflowModes::Truncate, "word word\nword word", true},
                      OverflowCase{"wrap, ellipsis", true, TextOverflowModes::Overflow,
                                   TextOverflowModes::Ellipsis, "word word\n", true},
                      OverflowCase{"one line, overflow", false, TextOverflowModes::Overflow,
                                   TextOverflowModes::Truncate, "word word word word word word",
                                   false},
                      OverflowCase{"one line, truncate", false, TextOverflowModes::Truncate,
                                   TextOverflowModes::Truncate, "word word", true},
                      OverflowCase{"one line, ellipsis", false, TextOverflowModes::Ellipsis,
                                   TextOverflowModes::Ellipsis, "", true}),
    testsupport::CaseName());

TEST(TextLayoutTest, TruncateDropsEvenTheFirstLineWhenTheBoxIsTooLow) {
    // At size 20 the ascender alone is over 15, so a height of 5 cannot hold one line. Code that
    // reads the lines must cope with none at all.
    auto settings = Box(500, 5);
    settings.verticalOverflow = TextOverflowModes::Truncate;
    TextLayoutResult result = TextLayout::Layout("hello", settings);
    EXPECT_TRUE(result.lines.empty());
    EXPECT_TRUE(result.truncated);
}

struct AlignmentCase {
    TextAlignmentOptions alignment;
    float expectedX;  // as a fraction of the free width
    // Fraction of the free height above the text: 0 is the top of the box and 1 the bottom.
    float expectedTop;
};

class TextAlignmentTest : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextAlignmentTest, PlacesTheBlockInTheBox) {
    const AlignmentCase& c = GetParam();
    auto settings = Box(300, 200);
    // The combined option is split into its two axes, which the layout handles separately.
    settings.horizontal = HorizontalOf(c.alignment);
    settings.vertical = VerticalOf(c.alignment);
    TextLayoutResult result = TextLayout::Layout("Hi there", settings);
    ASSERT_EQ(result.lines.size(), 1u);
    float freeWidth = 300 - result.lines[0].width;
    float freeHeight = 200 - result.bounds.height;
    EXPECT_NEAR(result.lines[0].x, freeWidth * c.expectedX, 0.01f);
    EXPECT_NEAR(result.bounds.y, freeHeight * c.expectedTop, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(NinePositions, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAlignmentOptions::TopLeft, 0, 0},
                                           AlignmentCase{TextAlignmentOptions::Top, 0.5f, 0},
                                           AlignmentCase{TextAlignmentOptions::TopRight, 1, 0},
                                           AlignmentCase{TextAlignmentOptions::Left, 0, 0.5f},
                                           AlignmentCase{TextAlignmentOptions::Center, 0.5f, 0.5f},
                                           AlignmentCase{TextAlignmentOptions::Right, 1, 0.5f},
                                           AlignmentCase{TextAlignmentOptions::BottomLeft, 0, 1},
                                           AlignmentCase{TextAlignmentOptions::Bottom, 0.5f, 1},
                                           AlignmentCase{TextAlignmentOptions::BottomRight, 1, 1}));

TEST(TextLayoutTest, JustifiedStretchesWrappedLinesButNotTheLast) {
    // Four units wider than the first three words, so "delta" wraps and the first line has a
    // visible gap to fill when justified.
    auto settings = Box(Width("alpha beta gamma") + 4.0f, 500);
    settings.horizontal = HorizontalAlignment::Justified;
    TextLayoutResult result = TextLayout::Layout("alpha beta gamma delta", settings);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_NEAR(result.lines[0].width, settings.boxSize.x, 0.01f);
    // The last line keeps its natural width, as stretching one word or a short ending would look
    // wrong.
    EXPECT_LT(result.lines[1].width, settings.boxSize.x);
}

TEST(TextLayoutTest, AutoSizeFindsTheLargestSizeThatFits) {
    auto settings = Box(200, 60);
    settings.autoSize = true;
    settings.fontSizeMin = 8;
    // The search is limited to 8..60, and a result strictly between the two shows that the box
    // decided the size and not a limit.
    settings.fontSizeMax = 60;
    TextLayoutResult result = TextLayout::Layout("A longer caption here", settings);
    EXPECT_GT(result.fontSize, 8.0f);
    EXPECT_LT(result.fontSize, 60.0f);
    EXPECT_LE(result.preferredSize.y, 60.0f + 0.01f);
    // A step larger would not fit.
    auto bigger = settings;
    bigger.autoSize = false;
    // The search may stop a little short of the true limit, but by less than 0.2.
    bigger.fontSize = result.fontSize + 0.2f;
    TextLayoutResult over = TextLayout::Layout("A longer caption here", bigger);
    // A size can fail in two ways: the block gets too tall, or a word gets wider than the box and
    // is split across lines. A split word no longer appears whole in the visible text, so either
    // sign counts.
    bool wordsWhole = over.VisibleText().find("longer") != std::string::npos &&
                      over.VisibleText().find("caption") != std::string::npos;
    EXPECT_TRUE(over.preferredSize.y > 60.0f || !wordsWhole);

    // Short text takes the maximum.
    settings.boxSize = {2000, 2000};
    EXPECT_FLOAT_EQ(TextLayout::Layout("Hi", settings).fontSize, 60.0f);
    // Text that never fits stays at the minimum.
    settings.boxSize = {5, 5};
    // The minimum is a floor: the size stops there even though the text still does not fit.
    EXPECT_FLOAT_EQ(TextLayout::Layout("Hi", settings).fontSize, 8.0f);
}

TEST(TextGeometryTest, QuadsSitOnWholePixelsAtTheirDensity) {
    auto settings = Box(500, 100, 18.3f);
    TextLayoutResult layout = TextLayout::Layout("Crisp text", settings);
    for (float density : {1.0f, 2.0f}) {
        auto quads = TextGeometry::Build(layout, density);
        ASSERT_EQ(quads.size(), 9u) << "one per visible glyph, none for the space";
        // Glyphs are rasterised at RasterSize, so the true scale is that size over 18.3 and may
        // differ slightly from the density. A raster size of 18, for instance, would give about
        // 0.984 pixels per unit.
        float pixelsPerUnit = static_cast<float>(TextGeometry::RasterSize(18.3f, density)) / 18.3f;
        for (const GlyphQuad& quad : quads) {
            float px = quad.rect.x * pixelsPerUnit;
            float py = quad.rect.y * pixelsPerUnit;
            // A quad starting between two pixels would be smeared over both when sampled.
            EXPECT_NEAR(px, std::round(px), 1e-3f);
            EXPECT_NEAR(py, std::round(py), 1e-3f);
            // The quad covers as many screen pixels as its source has texels, so the bitmap is
            // shown one to one without resampling.
            EXPECT_NEAR(quad.rect.width * pixelsPerUnit, quad.source.width, 1e-3f);
        }
    }
}

}  // namespace
