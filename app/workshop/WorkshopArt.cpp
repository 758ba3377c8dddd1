// Sections: colours; palette; icons; small pieces.
#include "app/workshop/WorkshopArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "game/foundation/PixelCanvas.h"

namespace blockbox {

using namespace engine;

namespace {

// ---- colours ------------------------------------------------------------------------

const Color kInk(0.22f, 0.24f, 0.36f, 1.0f);
const Color kCard(1.0f, 1.0f, 1.0f, 1.0f);
const Color kCardShade(0.80f, 0.86f, 0.95f, 1.0f);
const Color kChosen(1.0f, 0.84f, 0.22f, 1.0f);

// Each line is one palette row, the order SwatchCentre counts in: index 5 is teal, in row 2,
// column 1.
const Color kSwatches[WorkshopArt::paletteColumns * WorkshopArt::paletteRows] = {
    {0.93f, 0.16f, 0.18f, 1}, {1.00f, 0.55f, 0.10f, 1},  // red, orange
    {1.00f, 0.86f, 0.12f, 1}, {0.55f, 0.82f, 0.18f, 1},  // yellow, lime
    {0.14f, 0.66f, 0.28f, 1}, {0.12f, 0.74f, 0.80f, 1},  // green, teal
    {0.16f, 0.48f, 0.92f, 1}, {0.32f, 0.26f, 0.78f, 1},  // blue, indigo
    {0.66f, 0.30f, 0.84f, 1}, {1.00f, 0.52f, 0.74f, 1},  // purple, pink
    {0.98f, 0.80f, 0.62f, 1}, {0.60f, 0.38f, 0.20f, 1},  // skin, brown
    {1.00f, 1.00f, 1.00f, 1}, {0.62f, 0.64f, 0.70f, 1},  // white, grey
    {0.30f, 0.31f, 0.36f, 1}, {0.08f, 0.08f, 0.10f, 1},  // dark grey, black
};

Ref<Sprite> ToSprite(const PixelCanvas& canvas, const std::string& name) {
    Ref<Texture2D> texture = canvas.ToTexture(name);
    Ref<Sprite> sprite = Sprite::Create(
        texture,
        Rect(0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())),
        Vector2(0.5f, 0.5f));
    sprite->name = name;
    return sprite;
}

// A small cube seen from the front corner, its three faces shaded.
void DrawCube(PixelCanvas& canvas, Vector2 centre, float size, const Color& colour) {
    // The outline is a hexagon as tall as size and 0.9 times as wide. The point called middle is
    // the near corner where the three visible faces meet; it lies exactly at centre.
    const float h = size * 0.5f;
    const Vector2 top(centre.x, centre.y + h), left(centre.x - h * 0.9f, centre.y + h * 0.5f),
        right(centre.x + h * 0.9f, centre.y + h * 0.5f), middle(centre.x, centre.y);
    const Vector2 bottom(centre.x, centre.y - h), bottomLeft(left.x, left.y - h),
        bottomRight(right.x, right.y - h);
    auto shade = [&colour](float f) { return Color(colour.r * f, colour.g * f, colour.b * f, 1); };
    // Each face has four corners and is filled as two triangles. The top keeps the full colour,
    // the left face gets 0.82 of it and the right face 0.66, which gives the cube its depth.
    canvas.FillTriangle(top, left, middle, colour);
    canvas.FillTriangle(top, middle, right, colour);
    canvas.FillTriangle(left, bottomLeft, bottom, shade(0.82f));
    canvas.FillTriangle(left, bottom, middle, shade(0.82f));
    canvas.FillTriangle(middle, bottom, bottomRight, shade(0.66f));
    canvas.FillTriangle(middle, bottomRight, right, shade(0.66f));
}

// A button's face: a dark rim on a soft shadow, lit yellow while chosen.
PixelCanvas ButtonCard(bool selected) {
    const float s = static_cast<float>(WorkshopArt::iconSize);
    PixelCanvas canvas(WorkshopArt::iconSize, WorkshopArt::iconSize);
    // Painted back to front: the shadow sits 4 pixels lower than the rim, and the face is inset 4
    // pixels on each side of the rim. The corner radii, 22 and 18, differ by the same 4, which
    // keeps the rim equally thick round the corners.
    canvas.FillRoundedRect(Rect(2, 0, s - 4, s - 6), 22, Color(0, 0, 0, 0.18f), 3);
    canvas.FillRoundedRect(Rect(2, 4, s - 4, s - 6), 22, kInk);
    canvas.FillRoundedRect(Rect(6, 8, s - 12, s - 14), 18, selected ? kChosen : kCard);
    return canvas;
}

// The model as its voxels look from one side (from -x) or, for a model best known by its
// face, from the front (+z); nearer voxels are lighter.
void DrawModel(PixelCanvas& canvas, WorkshopModels::Model model, const Rect& area) {
    constexpr int n = WorkshopModels::modelSize;
    const bool front = model == WorkshopModels::Model::Robot;
    std::optional<Color32> seen[n][n];  // [column][row]
    float depth[n][n] = {};
    // The bounds start inside out, so the first filled cell sets all four; if maxColumn is still
    // -1 afterwards, no voxel was found.
    int minColumn = n, maxColumn = -1, minRow = n, maxRow = -1;
    for (int column = 0; column < n; ++column) {
        for (int row = 0; row < n; ++row) {
            // Walks away from the viewer and stops at the first filled voxel, so hidden voxels are
            // never drawn. From the front, d = 0 is the layer z = n - 1 and columns run along x;
            // from the side, d = 0 is x = 0 and columns run along z.
            for (int d = 0; d < n && !seen[column][row]; ++d) {
                seen[column][row] = front ? WorkshopModels::VoxelOf(model, column, row, n - 1 - d)
                                          : WorkshopModels::VoxelOf(model, d, row, column);
                depth[column][row] = static_cast<float>(d) / n;
            }
            if (seen[column][row]) {
                minColumn = std::min(minColumn, column), maxColumn = std::max(maxColumn, column);
                minRow = std::min(minRow, row), maxRow = std::max(maxRow, row);
            }
        }
    }
    // Leaves the bare button face; the cell size below needs at least one filled column and row.
    if (maxColumn < 0) {
        return;
    }
    // Cells are square, so the tighter direction decides. In a 64 by 64 area, a model 8 columns
    // wide and 4 rows high gets cells of 8 pixels, and the origin leaves 16 pixels free above and
    // below it.
    const float cell =
        std::min(area.width / (maxColumn - minColumn + 1), area.height / (maxRow - minRow + 1));
    const Vector2 origin(area.x + (area.width - cell * (maxColumn - minColumn + 1)) * 0.5f,
                         area.y + (area.height - cell * (maxRow - minRow + 1)) * 0.5f);
    for (int column = minColumn; column <= maxColumn; ++column) {
        for (int row = minRow; row <= maxRow; ++row) {
            if (!seen[column][row]) {
                continue;
            }
            const Color32 c = *seen[column][row];
            // The nearest layer keeps its full colour; a voxel halfway in gets 0.775 of it, and
            // the farthest stay above 0.55.
            const float light = 1.0f - 0.45f * depth[column][row];
            const Color colour(c.r / 255.0f * light, c.g / 255.0f * light, c.b / 255.0f * light, 1);
            const Rect box(origin.x + (column - minColumn) * cell, origin.y + (row - minRow) * cell,
                           cell, cell);
            // The whole cell is filled in the darker tone first, then covered by a square inset
            // 0.35 pixels. What remains is a line about 0.7 pixels wide between neighbours, so
            // single voxels can be told apart.
            const Color edge(colour.r * 0.8f, colour.g * 0.8f, colour.b * 0.8f, 1);
            canvas.FillWithin(
                box, [box](Vector2 p) { return PixelCanvas::RoundedRectDistance(p, box, 0); },
                edge);
            const Rect inner(box.x + 0.35f, box.y + 0.35f, box.width - 0.7f, box.height - 0.7f);
            canvas.FillWithin(
                box, [inner](Vector2 p) { return PixelCanvas::RoundedRectDistance(p, inner, 0); },
                colour);
        }
    }
}

}  // namespace

// ---- palette ------------------------------------------------------------------------

Color WorkshopArt::Swatch(int index) {
    // The index must lie between 0 and 15, the range of the table.
    return kSwatches[index];
}

Vector2 WorkshopArt::SwatchCentre(int index) {
    // Rows count from the top while y runs up, hence the subtraction. A cell is (440 - 20) / 8 =
    // 52.5 pixels high, so index 5, in row 2 and column 1, is centred at (88, 298.75).
    const int row = index / paletteColumns, column = index % paletteColumns;
    const float cell = static_cast<float>(paletteHeight - 20) / paletteRows;
    return Vector2(32.0f + column * 56.0f, paletteHeight - 10 - cell * (row + 0.5f));
}

Ref<Sprite> WorkshopArt::Palette() {
    // Empty until the first call has finished drawing; later calls return the same sprite at once.
    static Ref<Sprite> sprite;
    if (sprite) {
        return sprite;
    }
    PixelCanvas canvas(paletteWidth, paletteHeight, kCard);
    // Has to match the cell height in SwatchCentre, or the tiles would overlap or drift apart.
    const float cell = static_cast<float>(paletteHeight - 20) / paletteRows;
    for (int i = 0; i < paletteColumns * paletteRows; ++i) {
        const Vector2 centre = SwatchCentre(i);
        // Big tiles with thin gaps, easy to hit with a finger.
        const Color rim(kSwatches[i].r * 0.8f, kSwatches[i].g * 0.8f, kSwatches[i].b * 0.8f, 1);
        // The rim is 4 pixels smaller than the 56 pixel column spacing and the cell height, which
        // leaves a 4 pixel gap between tiles. The coloured face is inset 3 pixels further on each
        // side.
        canvas.FillRoundedRect(Rect(centre.x - 26, centre.y - cell * 0.5f + 2, 52, cell - 4), 14,
                               rim);
        canvas.FillRoundedRect(Rect(centre.x - 23, centre.y - cell * 0.5f + 5, 46, cell - 10), 11,
                               kSwatches[i]);
        // A half-clear white highlight up and to the left of the middle; on the white swatch it
        // does not show.
        canvas.FillCircle(Vector2(centre.x - 10, centre.y + 8), 5, Color(1, 1, 1, 0.4f));
    }
    sprite = ToSprite(canvas, "WorkshopPalette");
    return sprite;
}

// ---- icons --------------------------------------------------------------------------

Ref<Sprite> WorkshopArt::IconSprite(Icon icon, bool selected) {
    static std::map<std::pair<int, bool>, Ref<Sprite>> cache;
    // The lookup adds an empty entry on the first request. The reference points into the map, so
    // assigning to it at the end of the method is what fills the cache.
    Ref<Sprite>& sprite = cache[{static_cast<int>(icon), selected}];
    if (sprite) {
        return sprite;
    }
    const float s = static_cast<float>(iconSize);
    PixelCanvas canvas = ButtonCard(selected);
    // Two pixels above the picture's middle, because the shadow at the bottom pushes the card's
    // face upwards.
    const Vector2 c(s * 0.5f, s * 0.5f + 2);
    switch (icon) {
        case Icon::Add:
            // The cube is moved down and to the left to make room for the round badge at the upper
            // right.
            DrawCube(canvas, Vector2(c.x - 6, c.y - 4), 46, Color(0.20f, 0.62f, 0.95f, 1));
            canvas.FillCircle(Vector2(c.x + 20, c.y + 20), 15, Color(0.16f, 0.70f, 0.30f, 1));
            canvas.FillRoundedRect(Rect(c.x + 11, c.y + 17, 18, 6), 2, kCard);
            // Both bars are centred on the badge at (c.x + 20, c.y + 20), which makes an even
            // plus.
            canvas.FillRoundedRect(Rect(c.x + 17, c.y + 11, 6, 18), 2, kCard);
            break;
        case Icon::Remove:
            DrawCube(canvas, Vector2(c.x - 6, c.y - 4), 46, Color(0.62f, 0.64f, 0.72f, 1));
            canvas.FillCircle(Vector2(c.x + 20, c.y + 20), 15, Color(0.90f, 0.20f, 0.20f, 1));
            // The same bar as the level one in Add's plus, so the two badges match in place and
            // size.
            canvas.FillRoundedRect(Rect(c.x + 11, c.y + 17, 18, 6), 2, kCard);
            break;
        case Icon::Paint: {
            // A brush: handle, ferrule, and a dripping tip of paint.
            canvas.FillEllipse(Vector2(c.x + 10, c.y + 12), Vector2(7, 26), -40,
                               Color(0.70f, 0.45f, 0.22f, 1));
            // Painted after the handle, so the ferrule covers its lower end, and the tip in turn
            // covers the ferrule.
            canvas.FillEllipse(Vector2(c.x - 6, c.y - 5), Vector2(9, 8), -40,
                               Color(0.70f, 0.72f, 0.78f, 1));
            canvas.FillEllipse(Vector2(c.x - 16, c.y - 15), Vector2(10, 14), -40,
                               Color(0.93f, 0.16f, 0.18f, 1));
            canvas.FillCircle(Vector2(c.x - 24, c.y - 30), 5, Color(0.93f, 0.16f, 0.18f, 1));
            break;
        }
        case Icon::Save:
            canvas.FillCircle(c, 30, Color(0.16f, 0.70f, 0.30f, 1));
            // The tick is three triangles that share its lowest point: this one is the short arm,
            // the next two together make the long arm.
            canvas.FillTriangle(Vector2(c.x - 17, c.y + 2), Vector2(c.x - 9, c.y + 10),
                                Vector2(c.x - 4, c.y - 14), kCard);
            canvas.FillTriangle(Vector2(c.x - 4, c.y - 14), Vector2(c.x - 11, c.y - 4),
                                Vector2(c.x + 18, c.y + 16), kCard);
            canvas.FillTriangle(Vector2(c.x - 4, c.y - 14), Vector2(c.x + 18, c.y + 16),
                                Vector2(c.x + 12, c.y + 20), kCard);
            break;
        case Icon::Close: {
            const Color cross(0.90f, 0.20f, 0.20f, 1);
            // Returns a distance function for a bar through c, negative inside. The point is
            // turned into the bar's own axes and compared with a half length of 24 and a half
            // width of 6: 10 along and 2 across gives max(-14, -4) = -4, so it is inside. The
            // inner function copies c and degrees, as it is used after the outer call has
            // returned.
            auto bar = [c](float degrees) {
                return [c, degrees](Vector2 p) {
                    const float a = degrees * 3.14159265f / 180.0f;
                    const Vector2 d = p - c;
                    const float along = d.x * std::cos(a) + d.y * std::sin(a);
                    const float across = -d.x * std::sin(a) + d.y * std::cos(a);
                    return std::max(std::fabs(along) - 24.0f, std::fabs(across) - 6.0f);
                };
            };
            canvas.Fill(bar(45), cross);
            canvas.Fill(bar(-45), cross);
            break;
        }
        case Icon::Build:
            DrawCube(canvas, Vector2(c.x - 10, c.y - 10), 34, Color(0.93f, 0.16f, 0.18f, 1));
            DrawCube(canvas, Vector2(c.x + 12, c.y - 10), 34, Color(0.20f, 0.62f, 0.95f, 1));
            // Drawn last so that the upper cube overlaps the two it rests on.
            DrawCube(canvas, Vector2(c.x + 1, c.y + 14), 34, Color(1.00f, 0.86f, 0.12f, 1));
            break;
    }
    // The name carries both parts of the cache key: the chosen Add icon is WorkshopIcon0On.
    sprite = ToSprite(canvas, "WorkshopIcon" + std::to_string(static_cast<int>(icon)) +
                                  (selected ? "On" : "Off"));
    return sprite;
}

Ref<Sprite> WorkshopArt::ModelIcon(WorkshopModels::Model model, bool selected) {
    static std::map<std::pair<int, bool>, Ref<Sprite>> cache;
    // Keyed by model and state, so StartModelChooser can ask for all its icons at each change of
    // choice and pay for the drawing only once per picture.
    Ref<Sprite>& sprite = cache[{static_cast<int>(model), selected}];
    if (!sprite) {
        PixelCanvas canvas = ButtonCard(selected);
        // A 64 pixel square centred at (48, 50), the same middle the tool icons use.
        DrawModel(canvas, model, Rect(16, 18, iconSize - 32, iconSize - 32));
        sprite = ToSprite(canvas, "WorkshopModel" + std::to_string(static_cast<int>(model)) +
                                      (selected ? "On" : "Off"));
    }
    return sprite;
}

Ref<Sprite> WorkshopArt::HintBubble(int width, int height, Tail tail) {
    static std::map<std::tuple<int, int, int>, Ref<Sprite>> cache;
    // Each distinct size and tail direction is drawn once and stays in the map, so a caller that
    // keeps changing the size would make it grow.
    Ref<Sprite>& sprite = cache[{width, height, static_cast<int>(tail)}];
    if (sprite) {
        return sprite;
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    PixelCanvas canvas(width, height);
    // The body leaves room on the tail's side; the tail points out of its middle.
    const float t = static_cast<float>(tailLength);
    // For a 200 by 100 bubble with its tail down, the body runs from x = 3 to 197 and from y = 18
    // to 96. The margins of 3 and 4 pixels on the sides without a tail leave room for the rim.
    const Rect body =
        tail == Tail::Down ? Rect(3, t, w - 6, h - t - 4) : Rect(3, 3, w - t - 4, h - 7);
    const Vector2 tip = tail == Tail::Down ? Vector2(w * 0.5f, 2) : Vector2(w - 2, h * 0.5f);
    // The tail's base lies 6 pixels inside the body, so the two shapes overlap and no seam shows
    // between them.
    const Vector2 a = tail == Tail::Down ? Vector2(w * 0.5f - t * 0.7f, t + 6)
                                         : Vector2(w - t - 6, h * 0.5f + t * 0.7f);
    const Vector2 b = tail == Tail::Down ? Vector2(w * 0.5f + t * 0.7f, t + 6)
                                         : Vector2(w - t - 6, h * 0.5f - t * 0.7f);
    // Capped at half the body's height, since larger corners would run into each other: a body 30
    // pixels high gets a radius of 15.
    const float radius = std::min(body.height * 0.5f, 24.0f);
    // The smaller of two distances describes both shapes joined as one.
    auto shape = [=](Vector2 p) {
        return std::min(PixelCanvas::RoundedRectDistance(p, body, radius),
                        PixelCanvas::TriangleDistance(p, a, b, tip));
    };
    // Taking 3 from the distance grows the joined outline by 3 pixels, so the rim runs round body
    // and tail without a line between them. The white fill has to come second, or the rim colour
    // would cover it.
    canvas.Fill([&](Vector2 p) { return shape(p) - 3.0f; }, kInk);
    canvas.Fill(shape, kCard);
    sprite = ToSprite(canvas, "WorkshopHint" + std::to_string(width) + "x" +
                                  std::to_string(height) + (tail == Tail::Down ? "Down" : "Right"));
    return sprite;
}

// ---- small pieces -------------------------------------------------------------------

Ref<Sprite> WorkshopArt::Marker() {
    static Ref<Sprite> sprite;
    if (!sprite) {
        PixelCanvas canvas(64, 64);
        const Vector2 centre(32, 32);
        // The distance to a circle's line, less half the band's thickness, is negative within the
        // band.
        auto ring = [centre](float radius, float half) {
            return [centre, radius, half](Vector2 p) {
                return std::fabs((p - centre).magnitude() - radius) - half;
            };
        };
        // The dark band spans radii 21.5 to 30.5 and the white one 24 to 28, leaving 2.5 pixels of
        // dark on both sides, so the marker stands out on light and dark swatches alike.
        canvas.Fill(ring(26, 4.5f), kInk);
        canvas.Fill(ring(26, 2.0f), kCard);
        sprite = ToSprite(canvas, "WorkshopMarker");
    }
    return sprite;
}

Ref<Sprite> WorkshopArt::Hand() {
    static Ref<Sprite> sprite;
    if (!sprite) {
        const Color skin(1.0f, 0.86f, 0.70f, 1), shade(0.93f, 0.72f, 0.56f, 1);
        PixelCanvas canvas(handSize, handSize);
        // The pointing finger runs up to the tip at the top left, the fist below it.
        auto finger = [](Vector2 p) {
            // The tip's end of the finger's centre line. Moving it means changing handTipX and
            // handTipY too, which give about (21, 90) in this picture.
            const Vector2 a(26, 86), b(42, 50);
            const Vector2 ab = b - a, ap = p - a;
            // How far along the line from a to b the nearest point lies. The clamp makes the ends
            // count for points beyond them, which rounds the finger: (26, 95) is 9 from a, exactly
            // on the edge.
            const float t =
                std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
            return (p - (a + ab * t)).magnitude() - 9.0f;
        };
        // Finger and fist are outlined as one joined shape; the skin fills that follow cover
        // everything but the 3 pixel rim.
        canvas.Fill(
            [&](Vector2 p) {
                return std::min(finger(p), PixelCanvas::EllipseDistance(p, Vector2(56, 36),
                                                                        Vector2(28, 26), -20)) -
                       3.0f;
            },
            kInk);
        canvas.Fill(finger, skin);
        canvas.FillEllipse(Vector2(56, 36), Vector2(28, 26), -20, skin);
        canvas.StrokeArc(Vector2(60, 40), 14, 2.5f, 200, 330, shade);
        canvas.StrokeArc(Vector2(64, 30), 14, 2.5f, 200, 320, shade);
        sprite = ToSprite(canvas, "WorkshopHand");
    }
    return sprite;
}

Ref<Sprite> WorkshopArt::Toolbar() {
    static Ref<Sprite> sprite;
    if (!sprite) {
        PixelCanvas canvas(64, 64, kCardShade);
        // With y running up, this 4 pixel line is the strip's upper edge.
        canvas.FillRoundedRect(Rect(0, 60, 64, 4), 0, Color(0.62f, 0.70f, 0.86f, 1));
        sprite = ToSprite(canvas, "WorkshopToolbar");
    }
    return sprite;
}

Ref<Sprite> WorkshopArt::TileCard() {
    static Ref<Sprite> sprite;
    if (!sprite) {
        // 80 pixels match the gallery's 40 unit tiles at its scale of 2.
        PixelCanvas canvas(80, 80);
        canvas.FillRoundedRect(Rect(2, 0, 76, 76), 12, Color(0, 0, 0, 0.2f), 3);
        // The face is 3 pixels higher than the shadow, which therefore shows below it.
        canvas.FillRoundedRect(Rect(2, 3, 76, 76), 12, kCard);
        sprite = ToSprite(canvas, "WorkshopTileCard");
    }
    return sprite;
}

Ref<Sprite> WorkshopArt::Placeholder() {
    static Ref<Sprite> sprite;
    if (!sprite) {
        PixelCanvas canvas(256, 256, Color(0.86f, 0.92f, 1.0f, 1));
        DrawCube(canvas, Vector2(128, 120), 120, Color(0.70f, 0.76f, 0.90f, 1));
        // The dot sits on the corner where the cube's three faces meet, as DrawCube puts that
        // corner at the centre it is given.
        canvas.FillCircle(Vector2(128, 120), 20, Color(1, 1, 1, 0.8f));
        sprite = ToSprite(canvas, "WorkshopPlaceholder");
    }
    return sprite;
}

}  // namespace blockbox
