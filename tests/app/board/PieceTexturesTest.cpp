// The board's drawn textures: the palette texel texture shows each swatch's palette colour
// at the swatch texels the colour picker stores, the colour atlas holds the palette in its
// cells, the atlases have their grids, and both skin sets hold every texture the skin
// table names.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/board/ButtonSkins.h"
#include "app/board/PieceTextures.h"
#include "engine/core/Resources.h"
#include "game/board/BuildPiece.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/WidgetNames.h"
#include "game/levels/PersistentController.h"

namespace {

using namespace engine;
using blockbox::BuildPiece;
using blockbox::PieceTextures;

// Indexed by column, left to right. The steps are about 0.115, not an even eighth, so these are
// listed values and not ones computed from the column number.
constexpr std::array<float, 8> kSwatchU = {0.096f, 0.213f, 0.327f, 0.441f,
                                           0.554f, 0.672f, 0.785f, 0.903f};
// Indexed by row, with v falling as the row grows: swatches 0 to 7 lie at 0.75, and swatch 8
// starts the row at 0.504.
constexpr std::array<float, 3> kSwatchV = {0.75f, 0.504f, 0.248f};

// The texel a piece's uv2 samples: the pixel under (u, v).
Color Sample(const Texture2D& texture, Vector2 texel) {
    // The cast truncates, so u = 0.096 on a 256 pixel width gives 24.576 and reads column 24. The
    // clamp matters at u = 1, which would otherwise land one past the last column.
    const int x = std::min(texture.width() - 1, static_cast<int>(texel.x * texture.width()));
    const int y = std::min(texture.height() - 1, static_cast<int>(texel.y * texture.height()));
    return texture.GetPixel(x, y);
}

// Alpha is ignored. With 8-bit channels a step is about 0.0039, so a difference of two steps
// passes and three fails.
bool SameColour(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f &&
           std::abs(a.b - b.b) < 0.01f;
}

TEST(PaletteTextureTest, EverySwatchTexelShowsItsPaletteColour) {
    const Ref<Texture2D> palette = PieceTextures::Palette();
    // Sample reads a single pixel by whole coordinates, so it would not notice a blending filter;
    // the mode needs its own check.
    EXPECT_EQ(palette->filterMode, FilterMode::Point) << "one texel per piece, unblended";
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Row 1, column 2 is swatch 10, sampled at (0.327, 0.504).
            const int swatch = row * 8 + column;
            const Color expected =
                BuildPiece::PaletteColour(PieceTextures::SwatchPaletteIndex(swatch));
            EXPECT_TRUE(SameColour(Sample(*palette, {kSwatchU[column], kSwatchV[row]}), expected))
                << "swatch " << swatch;
        }
    }
}

TEST(PaletteTextureTest, TheStartTexelIsTheStartColour) {
    const Ref<Texture2D> palette = PieceTextures::Palette();
    EXPECT_TRUE(SameColour(Sample(*palette, blockbox::PersistentController::startTexel),
                           blockbox::PersistentController::startColour));
}

TEST(ColourAtlasTest, EachPaletteEntryFillsItsCell) {
    const Ref<Texture2D> atlas = PieceTextures::ColourAtlas();
    // Both sides must divide by 8 so that cell borders fall on whole pixels.
    ASSERT_EQ(atlas->width() % 8, 0);
    ASSERT_EQ(atlas->height() % 8, 0);
    for (int index = 0; index < BuildPiece::paletteSize; ++index) {
        const Vector2 cell = BuildPiece::ColourAtlasCell(index);
        // Half a cell in keeps the sample off the borders: cell (3, 5) is read at (0.4375,
        // 0.6875).
        const Vector2 centre((cell.x + 0.5f) / 8.0f, (cell.y + 0.5f) / 8.0f);
        EXPECT_TRUE(SameColour(Sample(*atlas, centre), BuildPiece::PaletteColour(index))) << index;
    }
}

TEST(AtlasGridTest, AtlasesDivideIntoTheirCells) {
    const Ref<Texture2D> faces = PieceTextures::FaceAtlas();
    EXPECT_EQ(faces->width(), faces->height());
    EXPECT_EQ(faces->width() % 4, 0);
    for (const Ref<Texture2D>& grid : {PieceTextures::Patterns(), PieceTextures::UvAtlas()}) {
        EXPECT_EQ(grid->width(), grid->height());
        EXPECT_EQ(grid->width() % 3, 0);
    }
    // The six pictures differ from the blank cells: each cell's middle is not the panel's.
    const int cell = faces->width() / 4;
    const Color blank = faces->GetPixel(2 * cell + cell / 2, cell / 2);  // cell 14
    for (int c = 0; c < 6; ++c) {
        const int x0 = (c % 4) * cell;
        // Cells count from the top left while pixel y grows upwards, so cell 5 starts at x = cell,
        // y = 2 * cell.
        const int y0 = (3 - c / 4) * cell;
        int differing = 0;
        // Only the middle half of the cell is sampled, every fourth pixel. A 64 pixel cell gives 8
        // by 8 samples, of which more than 10 must differ from the blank.
        for (int y = y0 + cell / 4; y < y0 + 3 * cell / 4; y += 4) {
            for (int x = x0 + cell / 4; x < x0 + 3 * cell / 4; x += 4) {
                differing += SameColour(faces->GetPixel(x, y), blank) ? 0 : 1;
            }
        }
        EXPECT_GT(differing, 10) << "face cell " << c << " shows a picture";
    }
}

TEST(ButtonSkinsTest, BothSetsHoldEveryTextureTheSkinTableNames) {
    // Registration comes before the loads below, which look the textures up by name.
    blockbox::ButtonSkins::RegisterAll();
    for (const blockbox::SkinRow& row : blockbox::SkinnedButton::SkinTable()) {
        for (const std::string& name : {row.normalName, row.pressedName}) {
            if (name.empty()) {
                continue;
            }
            for (const char* prefix :
                 {blockbox::WidgetNames::skinSetAPrefix, blockbox::WidgetNames::skinSetBPrefix}) {
                const Ref<Texture2D> texture = Resources::Load<Texture2D>(prefix + name);
                // A failed load ends the test here, before the width is read through an empty
                // reference.
                ASSERT_TRUE(texture) << prefix << name;
                EXPECT_EQ(texture->width(), blockbox::ButtonSkins::textureSize);
            }
        }
    }
    // The two sets look different.
    const Ref<Texture2D> a =
        Resources::Load<Texture2D>(std::string(blockbox::WidgetNames::skinSetAPrefix) + "Save");
    const Ref<Texture2D> b =
        Resources::Load<Texture2D>(std::string(blockbox::WidgetNames::skinSetBPrefix) + "Save");
    // Only this pixel is compared, so skins that differ elsewhere but match here would fail.
    EXPECT_FALSE(SameColour(a->GetPixel(64, 30), b->GetPixel(64, 30)));
}

}  // namespace
