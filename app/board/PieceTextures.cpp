// The board's pictures. Sections: the framed panel every face shows, the face atlas's six
// pictures, the palette swatches, the colour atlas, the patterns, the uv atlas,
// registration.
#include "app/board/PieceTextures.h"

#include <array>
#include <cmath>
#include <functional>

#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "game/board/BuildPiece.h"
#include "game/foundation/PixelCanvas.h"

namespace blockbox {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// The dark outline colour shared by all six pictures.
const Color kInk(0.16f, 0.15f, 0.24f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

Color Grey(float v, float a = 1.0f) {
    return Color(v, v, v, a);
}

// Copies a picture into a texture at (x0, y0).
void Blit(const PixelCanvas& picture, engine::Texture2D& into, int x0, int y0) {
    // Overwrites the target pixels without blending, and the picture must fit inside the texture
    // at the given corner. It does not call Apply; the atlas makers do that once, after the last
    // cell.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            into.SetPixel(x0 + x, y0 + y, picture.GetPixel(x, y));
        }
    }
}

// Clamping keeps a sample at the outer edge from picking up the opposite side of the atlas. The
// filter mode is left as it is, unlike in the two colour textures, which ask for point sampling.
engine::Ref<engine::Texture2D> Atlas(const char* name, int width, int height) {
    auto texture =
        engine::New<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    texture->name = name;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    return texture;
}

// ---- the framed panel ----

// A face of a toy block: a darker rim with round corners and a soft bevel into a bright
// middle, so edges read at any size.
void DrawPanel(PixelCanvas& canvas, float x, float y, float size) {
    // All measures are fractions of the size, so the panel looks alike at any resolution: at 128
    // the rim is 4.48 pixels and the bevel inset 12.8. The layers go from dark to light, each
    // covering the middle of the one before.
    const float rim = size * 0.035f;
    // Corner radius 0 fills the whole square, so the rounded layer above leaves darker grey in its
    // corners, not empty pixels.
    canvas.FillRoundedRect(Rect(x, y, size, size), 0.0f, Grey(0.70f));
    canvas.FillRoundedRect(Rect(x + rim, y + rim, size - 2 * rim, size - 2 * rim), size * 0.12f,
                           Grey(0.86f), 2.0f);
    const float bevel = size * 0.10f;
    canvas.FillRoundedRect(Rect(x + bevel, y + bevel, size - 2 * bevel, size - 2 * bevel),
                           size * 0.08f, Grey(0.97f), size * 0.06f);
    // A light catch along the upper edge of the bevel.
    canvas.FillRoundedRect(
        Rect(x + bevel, y + size - bevel - size * 0.05f, size - 2 * bevel, size * 0.03f),
        size * 0.015f, Grey(1.0f, 0.8f), 2.0f);
}

// ---- the face atlas's pictures (cells 0 to 5) ----

void DrawSmile(PixelCanvas& c, Vector2 o, float s) {
    // Like the other painters, works in fractions of s from the corner o, with y upwards, so the
    // same code serves 128 and 96 pixel cells. The left eye's centre lies at (46.08, 74.24) in a
    // 128 cell and at (34.56, 55.68) in a 96 one.
    c.FillEllipse({o.x + s * 0.36f, o.y + s * 0.58f}, {s * 0.055f, s * 0.085f}, 0, kInk);
    c.FillEllipse({o.x + s * 0.64f, o.y + s * 0.58f}, {s * 0.055f, s * 0.085f}, 0, kInk);
    // The glints sit 0.015 right of and 0.03 above the eye centres, and must be drawn after the
    // ink to show.
    c.FillCircle({o.x + s * 0.375f, o.y + s * 0.61f}, s * 0.018f, kWhite);
    c.FillCircle({o.x + s * 0.655f, o.y + s * 0.61f}, s * 0.018f, kWhite);
    // From 200 to 340 degrees the arc passes through 270, the bottom of its circle with y upwards,
    // so the mouth's ends turn up.
    c.StrokeArc({o.x + s * 0.5f, o.y + s * 0.46f}, s * 0.17f, s * 0.045f, 200, 340, kInk);
    c.FillEllipse({o.x + s * 0.26f, o.y + s * 0.42f}, {s * 0.07f, s * 0.045f}, 0,
                  Color(1.0f, 0.55f, 0.6f, 0.55f));
    c.FillEllipse({o.x + s * 0.74f, o.y + s * 0.42f}, {s * 0.07f, s * 0.045f}, 0,
                  Color(1.0f, 0.55f, 0.6f, 0.55f));
}

void DrawWindow(PixelCanvas& c, Vector2 o, float s) {
    // One ink square is laid down first; what the four panes leave uncovered becomes the frame and
    // the cross bars.
    c.FillRoundedRect(Rect(o.x + s * 0.24f, o.y + s * 0.24f, s * 0.52f, s * 0.52f), s * 0.06f,
                      kInk);
    const Color glass(0.72f, 0.88f, 1.0f, 1.0f);
    const float pane = s * 0.21f;
    const float gap = s * 0.03f;
    // The panes start at 0.285 and at 0.285 + 0.21 + 0.03 = 0.525 of the cell in both directions,
    // so a bar 0.03 wide stays between them.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            c.FillRoundedRect(Rect(o.x + s * 0.285f + i * (pane + gap),
                                   o.y + s * 0.285f + j * (pane + gap), pane, pane),
                              s * 0.03f, glass);
        }
    }
    c.FillRoundedRect(Rect(o.x + s * 0.31f, o.y + s * 0.47f, s * 0.07f, s * 0.03f), s * 0.01f,
                      Color(1, 1, 1, 0.9f));
}

void DrawStar(PixelCanvas& c, Vector2 o, float s) {
    const Vector2 centre(o.x + s * 0.5f, o.y + s * 0.48f);
    const float outer = s * 0.3f;
    const float inner = s * 0.13f;
    // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart, beginning
    // straight up at 90 degrees. Point 10 comes round to point 0, which lets the loops use i + 1
    // without wrapping the index.
    auto point = [&](int i) {
        const float angle = engine::Mathf::PI * 0.5f + i * engine::Mathf::PI / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        return Vector2(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    };
    const Color gold(1.0f, 0.86f, 0.25f, 1.0f);
    // A star is not convex, so it is filled as ten triangles that share the centre.
    for (int i = 0; i < 10; ++i) {
        c.FillTriangle(centre, point(i), point(i + 1), kInk);
    }
    // The star again, smaller, in gold: an outline of ink around it.
    const float shrink = 0.8f;
    // Shrinking towards the centre keeps the angles: the tips go from 0.3 to 0.24 and the notches
    // from 0.13 to 0.104. The ink rim is therefore wider at the tips than in the notches.
    auto small = [&](int i) {
        const Vector2 p = point(i);
        return Vector2(centre.x + (p.x - centre.x) * shrink, centre.y + (p.y - centre.y) * shrink);
    };
    for (int i = 0; i < 10; ++i) {
        c.FillTriangle(centre, small(i), small(i + 1), gold);
    }
}

void DrawHeart(PixelCanvas& c, Vector2 o, float s) {
    const Color red(1.0f, 0.35f, 0.45f, 1.0f);
    // Two circles and a triangle make the shape, and grow enlarges all three. The circles overlap
    // the triangle's upper edge, which hides the join. The tip moves 1.4 times as far as the
    // sides, so the rim does not thin out at the point: at s = 128 the ink has grow 4.48 and its
    // tip lies 6.272 lower.
    auto heart = [&](float grow, const Color& colour) {
        const float r = s * 0.13f + grow;
        c.FillCircle({o.x + s * 0.38f, o.y + s * 0.56f}, r, colour);
        c.FillCircle({o.x + s * 0.62f, o.y + s * 0.56f}, r, colour);
        c.FillTriangle({o.x + s * 0.255f - grow, o.y + s * 0.52f},
                       {o.x + s * 0.745f + grow, o.y + s * 0.52f},
                       {o.x + s * 0.5f, o.y + s * 0.22f - grow * 1.4f}, colour);
    };
    // Ink before red: in the other order the larger heart would cover the smaller one.
    heart(s * 0.035f, kInk);
    heart(0.0f, red);
    c.FillCircle({o.x + s * 0.35f, o.y + s * 0.6f}, s * 0.035f, Color(1, 1, 1, 0.85f));
}

void DrawFlower(PixelCanvas& c, Vector2 o, float s) {
    const Vector2 centre(o.x + s * 0.5f, o.y + s * 0.5f);
    // All the ink discs are drawn before the white ones. Neighbouring petals are 0.16 apart and
    // the ink radius is 0.115, so the discs overlap; drawn petal by petal, a later ink disc would
    // cut into an earlier white one.
    for (int i = 0; i < 6; ++i) {
        const float angle = i * engine::Mathf::PI / 3.0f;
        const Vector2 at(centre.x + s * 0.16f * std::cos(angle),
                         centre.y + s * 0.16f * std::sin(angle));
        c.FillCircle(at, s * 0.115f, kInk);
    }
    for (int i = 0; i < 6; ++i) {
        const float angle = i * engine::Mathf::PI / 3.0f;
        const Vector2 at(centre.x + s * 0.16f * std::cos(angle),
                         centre.y + s * 0.16f * std::sin(angle));
        c.FillCircle(at, s * 0.09f, kWhite);
    }
    // Drawn last, so the centre covers the inner ends of the petals.
    c.FillCircle(centre, s * 0.1f, kInk);
    c.FillCircle(centre, s * 0.075f, Color(1.0f, 0.8f, 0.2f, 1.0f));
}

void DrawDoor(PixelCanvas& c, Vector2 o, float s) {
    const Rect frame(o.x + s * 0.3f, o.y + s * 0.12f, s * 0.4f, s * 0.5f);
    c.FillRoundedRect(frame, 0.0f, kInk);
    // The circle turns the rectangle into an arch: its centre is at the rectangle's top, 0.12 +
    // 0.5 = 0.62, and its radius 0.2 is half the width of 0.4.
    c.FillCircle({o.x + s * 0.5f, o.y + s * 0.62f}, s * 0.2f, kInk);
    const Color wood(0.78f, 0.56f, 0.38f, 1.0f);
    // The wood repeats the arch 0.035 narrower on each side, with radius 0.165 for a width of
    // 0.33. It starts at the same bottom edge, so the frame shows at the sides and round the top
    // but not below.
    c.FillRoundedRect(Rect(o.x + s * 0.335f, o.y + s * 0.12f, s * 0.33f, s * 0.5f), 0.0f, wood);
    c.FillCircle({o.x + s * 0.5f, o.y + s * 0.62f}, s * 0.165f, wood);
    c.FillCircle({o.x + s * 0.6f, o.y + s * 0.4f}, s * 0.03f, Color(1.0f, 0.85f, 0.3f, 1.0f));
    // The seam ends at 0.14 + 0.6 = 0.74, below the top of the wooden arch at 0.62 + 0.165 =
    // 0.785.
    c.FillRoundedRect(Rect(o.x + s * 0.498f, o.y + s * 0.14f, s * 0.006f, s * 0.6f), 0.0f,
                      Color(0.5f, 0.34f, 0.22f, 0.6f));
}

// ---- the palette swatches ----

// Palette entries of the 24 swatches, row by row: bright hues, then light ones, then soft
// tones with grey, white and black.
constexpr std::array<int, 24> kSwatchPalette = {
    0,  3,  6,  9,  12, 18, 21, 24,  // row 0
    27, 30, 33, 1,  4,  15, 19, 38,  // row 1
    2,  5,  7,  13, 22, 28, 37, 36,  // row 2
};
// Column centres in u. They are not evenly spaced, so a column is found by distance and not by
// dividing.
constexpr std::array<float, 8> kSwatchU = {0.096f, 0.213f, 0.327f, 0.441f,
                                           0.554f, 0.672f, 0.785f, 0.903f};
// Row centres in v, which falls as the row number rises: row 0 is the uppermost.
constexpr std::array<float, 3> kSwatchV = {0.75f, 0.504f, 0.248f};

// The swatch a texel falls in: the nearest column and row centre.
int SwatchAt(float u, float v) {
    // Columns and rows are searched separately, and a tie keeps the lower index. Any input gives a
    // result from 0 to 23. For u = 0.3 and v = 0.5 the nearest column is 2 (0.327) and the nearest
    // row 1 (0.504), so the swatch is 1 * 8 + 2 = 10, whose palette entry is 33.
    int column = 0;
    for (int i = 1; i < 8; ++i) {
        if (std::abs(u - kSwatchU[i]) < std::abs(u - kSwatchU[column])) {
            column = i;
        }
    }
    int row = 0;
    for (int i = 1; i < 3; ++i) {
        if (std::abs(v - kSwatchV[i]) < std::abs(v - kSwatchV[row])) {
            row = i;
        }
    }
    return row * 8 + column;
}

engine::Ref<engine::Texture2D> MakeSurface() {
    PixelCanvas canvas(128, 128);
    DrawPanel(canvas, 0, 0, 128);
    auto texture = canvas.ToTexture("PieceSurface");
    return texture;
}

engine::Ref<engine::Texture2D> MakeFaceAtlas() {
    constexpr int kCell = 128;
    auto atlas = Atlas("FaceAtlas", kCell * 4, kCell * 4);
    using Painter = std::function<void(PixelCanvas&, Vector2, float)>;
    const std::array<Painter, 6> pictures = {DrawSmile, DrawWindow, DrawStar,
                                             DrawHeart, DrawFlower, DrawDoor};
    // All 16 cells get the panel, but only cells 0 to 5 get a picture; the rest stay plain panels.
    // Cell 5 is in column 1 and row 1 from the top, so it lands at x = 128, y = (3 - 1) * 128 =
    // 256.
    for (int cell = 0; cell < 16; ++cell) {
        // Each cell has a canvas of its own, so a picture cannot spill into its neighbour.
        PixelCanvas picture(kCell, kCell);
        DrawPanel(picture, 0, 0, kCell);
        if (cell < static_cast<int>(pictures.size())) {
            pictures[static_cast<std::size_t>(cell)](picture, Vector2(0, 0), kCell);
        }
        // Cell c lies in column c mod 4 and row c div 4, rows from the top.
        Blit(picture, *atlas, (cell % 4) * kCell, (3 - cell / 4) * kCell);
    }
    atlas->Apply(false);
    return atlas;
}

// Every texel takes the colour of the nearest swatch, so there are no gaps between them and a uv
// slightly off a swatch centre still gives the same colour.
engine::Ref<engine::Texture2D> MakePalette() {
    constexpr int kWidth = 256;
    constexpr int kHeight = 96;
    auto texture =
        engine::New<engine::Texture2D>(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
    texture->name = "PaletteTexels";
    // Point sampling keeps the colours pure; filtering would mix two swatches along their border.
    texture->filterMode = engine::FilterMode::Point;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The half moves the sample to the texel's centre. Texel (24, 72) gives u = 24.5 / 256
            // = 0.096 and v = 72.5 / 96 = 0.755, so swatch 0.
            const float u = (x + 0.5f) / kWidth;
            const float v = (y + 0.5f) / kHeight;
            const int swatch = SwatchAt(u, v);
            texture->SetPixel(x, y, BuildPiece::PaletteColour(kSwatchPalette[swatch]));
        }
    }
    texture->Apply(false);
    return texture;
}

// The 8 by 8 grid has 64 cells, and the palette with the white cell must fit into it. Where a
// colour lies is decided by BuildPiece::ColourAtlasCell, so code that reads the atlas has to use
// the same function.
engine::Ref<engine::Texture2D> MakeColourAtlas() {
    constexpr int kCell = 16;
    auto texture =
        engine::New<engine::Texture2D>(kCell * 8, kCell * 8, engine::TextureFormat::RGBA32, false);
    texture->name = "ColourAtlas";
    texture->filterMode = engine::FilterMode::Point;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    // Index -1 is included: its cell is filled with white instead of a palette colour.
    for (int index = -1; index < BuildPiece::paletteSize; ++index) {
        const Vector2 cell = BuildPiece::ColourAtlasCell(index);
        const Color colour = index < 0 ? kWhite : BuildPiece::PaletteColour(index);
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // The cell is scaled to pixels: cell (2, 3) covers x 32 to 47 and y 48 to 63.
                texture->SetPixel(static_cast<int>(cell.x) * kCell + x,
                                  static_cast<int>(cell.y) * kCell + y, colour);
            }
        }
    }
    texture->Apply(false);
    return texture;
}

// Nine patterns in a 3 x 3 grid; cell (column, row) with rows from the bottom.
engine::Ref<engine::Texture2D> MakePatterns() {
    constexpr int kCell = 96;
    auto atlas = Atlas("Patterns", kCell * 3, kCell * 3);
    const Color tint(0.82f, 0.82f, 0.86f, 1.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The canvas starts out white, so pattern 0 needs no drawing and the others only add
            // the tint.
            PixelCanvas canvas(kCell, kCell, kWhite);
            const float x0 = 0.0f;
            const float y0 = 0.0f;
            const int pattern = row * 3 + column;
            // Each pattern repeats a motif over 6 by 6 steps of 96 / 6 = 16 pixels; (cx, cy) is
            // the middle of a step, with the first at (8, 8).
            for (int i = 0; i < 6; ++i) {
                for (int j = 0; j < 6; ++j) {
                    const float cx = x0 + (i + 0.5f) * kCell / 6.0f;
                    const float cy = y0 + (j + 0.5f) * kCell / 6.0f;
                    const float step = kCell / 6.0f;
                    switch (pattern) {
                        case 0:  // plain
                            break;
                        case 1:  // dots
                            canvas.FillCircle({cx, cy}, step * 0.22f, tint);
                            break;
                        case 2:  // checks
                            if ((i + j) % 2 == 0) {
                                canvas.FillRoundedRect(
                                    Rect(cx - step / 2, cy - step / 2, step, step), 0, tint);
                            }
                            break;
                        case 3:  // stripes
                            // Testing only i fills whole columns, so the stripes stand upright;
                            // the bands below test j and lie flat.
                            if (i % 2 == 0) {
                                canvas.FillRoundedRect(
                                    Rect(cx - step / 2, cy - step / 2, step, step), 0, tint);
                            }
                            break;
                        case 4:  // rings
                            canvas.StrokeArc({cx, cy}, step * 0.28f, step * 0.1f, 0, 359, tint);
                            break;
                        case 5:  // bands
                            if (j % 2 == 0) {
                                canvas.FillRoundedRect(
                                    Rect(cx - step / 2, cy - step / 2, step, step), 0, tint);
                            }
                            break;
                        case 6:  // diamonds
                            // Two triangles back to back on the middle line, together 0.6 steps
                            // wide and 0.8 high, or 9.6 by 12.8 pixels.
                            canvas.FillTriangle({cx - step * 0.3f, cy}, {cx + step * 0.3f, cy},
                                                {cx, cy + step * 0.4f}, tint);
                            canvas.FillTriangle({cx - step * 0.3f, cy}, {cx + step * 0.3f, cy},
                                                {cx, cy - step * 0.4f}, tint);
                            break;
                        case 7:  // hearts of dots
                            // The odd steps are the ones the checks leave empty.
                            if ((i + j) % 2 == 1) {
                                canvas.FillCircle({cx, cy}, step * 0.3f, tint);
                            }
                            break;
                        // Reached by pattern 8 alone, since row * 3 + column ends there.
                        default:  // tiny squares
                            canvas.FillRoundedRect(
                                Rect(cx - step * 0.2f, cy - step * 0.2f, step * 0.4f, step * 0.4f),
                                step * 0.08f, tint);
                            break;
                    }
                }
            }
            Blit(canvas, *atlas, column * kCell, row * kCell);
        }
    }
    atlas->Apply(false);
    return atlas;
}

// Nine bright tiles in a 3 x 3 grid, each with its own motif, for objects that map their
// uvs into one cell.
engine::Ref<engine::Texture2D> MakeUvAtlas() {
    // Rows count from the bottom here, as in the patterns, while the face atlas counts them from
    // the top.
    constexpr int kCell = 96;
    auto atlas = Atlas("UvAtlas", kCell * 3, kCell * 3);
    const std::array<int, 9> colours = {0, 3, 6, 12, 18, 21, 27, 33, 15};
    using Painter = std::function<void(PixelCanvas&, Vector2, float)>;
    const std::array<Painter, 6> pictures = {DrawSmile, DrawWindow, DrawStar,
                                             DrawHeart, DrawFlower, DrawDoor};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int cell = row * 3 + column;
            PixelCanvas canvas(kCell, kCell);
            const Vector2 origin(0, 0);
            canvas.FillRoundedRect(
                Rect(origin.x, origin.y, kCell, kCell), 0,
                BuildPiece::PaletteColour(colours[static_cast<std::size_t>(cell)]));
            // A white layer of alpha 0.25, set in by 6 pixels, lightens the middle and leaves a
            // rim in the full palette colour.
            canvas.FillRoundedRect(Rect(origin.x + 6, origin.y + 6, kCell - 12, kCell - 12), 10,
                                   Color(1, 1, 1, 0.25f), 4.0f);
            // Six pictures serve nine cells: cells 6, 7 and 8 repeat the smile, the window and the
            // star, on palette colours 27, 33 and 15.
            pictures[static_cast<std::size_t>(cell) % pictures.size()](canvas, origin, kCell);
            Blit(canvas, *atlas, column * kCell, row * kCell);
        }
    }
    atlas->Apply(false);
    return atlas;
}

// Paints a texture on the first request and hands back the same one afterwards.
template <class Make>
engine::Ref<engine::Texture2D> Cached(engine::Ref<engine::Texture2D>& slot, Make make) {
    if (!slot) {
        slot = make();
    }
    return slot;
}

struct Textures {
    engine::Ref<engine::Texture2D> surface, faceAtlas, palette, colourAtlas, patterns, uvAtlas;
};

// As a static inside a function, the store is created on first use, so it does not depend on the
// order in which static objects of different source files are set up.
Textures& Store() {
    static Textures textures;
    return textures;
}

}  // namespace

// This and the getters below share the finished texture with every caller, so a change made to its
// pixels shows everywhere it is used.
engine::Ref<engine::Texture2D> PieceTextures::Surface() {
    return Cached(Store().surface, MakeSurface);
}
engine::Ref<engine::Texture2D> PieceTextures::FaceAtlas() {
    return Cached(Store().faceAtlas, MakeFaceAtlas);
}
engine::Ref<engine::Texture2D> PieceTextures::Palette() {
    return Cached(Store().palette, MakePalette);
}
engine::Ref<engine::Texture2D> PieceTextures::ColourAtlas() {
    return Cached(Store().colourAtlas, MakeColourAtlas);
}
engine::Ref<engine::Texture2D> PieceTextures::Patterns() {
    return Cached(Store().patterns, MakePatterns);
}
engine::Ref<engine::Texture2D> PieceTextures::UvAtlas() {
    return Cached(Store().uvAtlas, MakeUvAtlas);
}

// Reads the table MakePalette paints from, so the index belongs to the colour drawn there. A
// swatch outside 0 to 23 throws; a negative one does too, as the cast turns it into a very large
// index.
int PieceTextures::SwatchPaletteIndex(int swatch) {
    return kSwatchPalette.at(static_cast<std::size_t>(swatch));
}

// Registering asks for all six textures, so any not yet made are painted during this call.
void PieceTextures::RegisterAll() {
    engine::Resources::Register(surfacePath, Surface());
    engine::Resources::Register(faceAtlasPath, FaceAtlas());
    engine::Resources::Register(palettePath, Palette());
    engine::Resources::Register(colourAtlasPath, ColourAtlas());
    engine::Resources::Register(patternPath, Patterns());
    engine::Resources::Register(uvAtlasPath, UvAtlas());
}

}  // namespace blockbox
