// The way-in pictures. Sections: shared strokes (bands, clouds, toy blocks, block
// letters); the splash; the start screen; the menu.
#include "app/flow/StartArt.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "app/foundation/ArtKit.h"
#include "game/foundation/PixelCanvas.h"

namespace blockbox {
namespace {

using engine::Color;
using engine::Rect;
using engine::Ref;
using engine::Texture2D;
using engine::Vector2;

const Color kInk = artkit::ink;
const Color kCream(1.0f, 0.97f, 0.9f, 1.0f);
const Color kRed(0.93f, 0.27f, 0.25f, 1.0f);
const Color kOrange(1.0f, 0.6f, 0.16f, 1.0f);
const Color kYellow(1.0f, 0.84f, 0.2f, 1.0f);
const Color kGreen(0.36f, 0.78f, 0.32f, 1.0f);
const Color kBlue(0.25f, 0.55f, 0.95f, 1.0f);
const Color kPurple(0.62f, 0.4f, 0.9f, 1.0f);
const Color kPink(0.98f, 0.5f, 0.7f, 1.0f);
const Color kTeal(0.2f, 0.75f, 0.75f, 1.0f);
const Color kSkyTop(0.42f, 0.7f, 0.98f, 1.0f);
const Color kSkyLow(0.82f, 0.93f, 1.0f, 1.0f);
const Color kGrass(0.45f, 0.8f, 0.36f, 1.0f);
const Color kGrassDark(0.33f, 0.66f, 0.3f, 1.0f);
const Color kWood(0.78f, 0.55f, 0.32f, 1.0f);

using artkit::Box;
using artkit::Cached;
using artkit::Mix;
using artkit::Shade;
using artkit::Tint;

// ---- shared strokes ----

void Disc(PixelCanvas& c, Vector2 centre, float radius, const Color& colour) {
    // Shapes are filled by signed distance, negative inside. The rectangle is the circle's
    // bounding box and limits which pixels are tested, so it must cover the whole shape or the
    // edge gets cut straight.
    c.FillWithin(
        Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius),
        [=](Vector2 p) { return PixelCanvas::CircleDistance(p, centre, radius); }, colour);
}

void Oval(PixelCanvas& c, Vector2 centre, Vector2 radii, const Color& colour) {
    // Same scheme as Disc, with separate radii and no tilt, so the bounding box is simply twice
    // the radii.
    c.FillWithin(
        Rect(centre.x - radii.x, centre.y - radii.y, 2 * radii.x, 2 * radii.y),
        [=](Vector2 p) { return PixelCanvas::EllipseDistance(p, centre, radii, 0.0f); }, colour);
}

void Triangle(PixelCanvas& c, Vector2 a, Vector2 b, Vector2 d, const Color& colour) {
    // The bounding box comes from the smallest and largest corner coordinates. The corners may
    // come in either turning order, and the drawings below use both.
    const float x0 = std::min({a.x, b.x, d.x});
    const float y0 = std::min({a.y, b.y, d.y});
    const float x1 = std::max({a.x, b.x, d.x});
    const float y1 = std::max({a.y, b.y, d.y});
    c.FillWithin(
        Rect(x0, y0, x1 - x0, y1 - y0),
        [=](Vector2 p) { return PixelCanvas::TriangleDistance(p, a, b, d); }, colour);
}

// Top to bottom from `top` to `low` in thin bands.
void Gradient(PixelCanvas& c, const Color& top, const Color& low) {
    const int band = 4;
    for (int y = 0; y < c.height(); y += band) {
        const float t = static_cast<float>(y) / static_cast<float>(c.height());
        // Each band is drawn one pixel taller than the step, and the next one covers the extra
        // row, so no thin line shows between them. Since y grows upward, `t` is 0 at the bottom,
        // which gets `low`. In a picture 160 high the last band starts at 156, where `t` is 0.975.
        Box(c, Rect(0, static_cast<float>(y), static_cast<float>(c.width()), band + 1.0f), 0,
            Mix(low, top, t));
    }
}

void Cloud(PixelCanvas& c, Vector2 at, float size) {
    const Color shadow(0.78f, 0.86f, 0.96f, 1.0f);
    // The shadow goes first, lower and wider than the rest, so it shows as a bluish rim under the
    // cloud. The last oval fills the dips between the three puffs and evens out the underside.
    Oval(c, at + Vector2(0, -size * 0.12f), Vector2(size * 1.25f, size * 0.42f), shadow);
    Disc(c, at + Vector2(-size * 0.55f, 0), size * 0.42f, Color::white());
    Disc(c, at + Vector2(size * 0.05f, size * 0.25f), size * 0.58f, Color::white());
    Disc(c, at + Vector2(size * 0.65f, 0), size * 0.4f, Color::white());
    Oval(c, at + Vector2(0, -size * 0.05f), Vector2(size * 1.05f, size * 0.33f), Color::white());
}

// A toy block seen from the front: a rounded face with a darker foot and a shine.
void FlatBlock(PixelCanvas& c, Vector2 at, float size, const Color& colour) {
    // Here `at` is the lower left corner. The whole face is painted dark first and the bright one
    // covers it from 10% up, so what stays visible of the dark one is the foot. At size 50 the
    // foot is 5 pixels and the drop shadow reaches 3 below.
    const float r = size * 0.22f;
    Box(c, Rect(at.x, at.y - size * 0.06f, size, size), r, Color(0, 0, 0, 0.18f), 3.0f);
    Box(c, Rect(at.x, at.y, size, size), r, Shade(colour, 0.28f));
    Box(c, Rect(at.x, at.y + size * 0.1f, size, size * 0.9f), r, colour);
    Box(c, Rect(at.x + size * 0.16f, at.y + size * 0.66f, size * 0.3f, size * 0.14f), size * 0.07f,
        Tint(colour, 0.55f));
}

// A toy block seen from above and the side: light top, mid left, dark right; `base` is
// its lowest corner.
void IsoBlock(PixelCanvas& c, Vector2 base, float size, const Color& colour, bool shadow = false) {
    // 0.87 and 0.5 are the cosine and sine of 30 degrees, rounded, so the slanted edges are as
    // long as the upright ones. For size 30 and a base at (0, 0), the left corner is (-26.1, 15),
    // the front top corner (0, 30) and the back corner (0, 60): the drawing is twice `size` high.
    const float w = size * 0.87f;
    const float h = size * 0.5f;
    const Vector2 up(0, size);
    const Vector2 left = base + Vector2(-w, h);
    const Vector2 right = base + Vector2(w, h);
    const Vector2 front = base + up;
    const Vector2 back = front + Vector2(0, 2 * h);
    // Painted before the faces so the block covers most of it. In a group, a block drawn later can
    // lay its shadow over one drawn earlier.
    if (shadow) {
        Oval(c, base + Vector2(0, h * 0.6f), Vector2(w * 1.35f, h * 0.75f), Color(0, 0, 0, 0.16f));
    }
    const Color side = Shade(colour, 0.08f);
    // Each face is a parallelogram made of two triangles that share a diagonal. Both halves must
    // have the same colour, or the diagonal shows.
    Triangle(c, base, left, left + up, side);
    Triangle(c, base, left + up, front, side);
    Triangle(c, base, right, right + up, Shade(colour, 0.28f));
    Triangle(c, base, right + up, front, Shade(colour, 0.28f));
    Triangle(c, front, left + up, back, Tint(colour, 0.3f));
    Triangle(c, front, right + up, back, Tint(colour, 0.3f));
    // A soft shine on the top.
    Oval(c, front + Vector2(-w * 0.15f, h * 1.1f), Vector2(w * 0.25f, h * 0.16f),
         Tint(colour, 0.6f));
}

// Block letters five cells high; '#' is a block.
const std::map<char, std::array<const char*, 5>>& Letters() {
    // Built on first use and kept. Rows run from the top down, five columns wide. Only these
    // letters exist, so a word with another one needs its shape added here first.
    static const std::map<char, std::array<const char*, 5>> letters = {
        {'B', {"####.", "#...#", "####.", "#...#", "####."}},
        {'L', {"#....", "#....", "#....", "#....", "#####"}},
        {'O', {".###.", "#...#", "#...#", "#...#", ".###."}},
        {'C', {".####", "#....", "#....", "#....", ".####"}},
        {'K', {"#...#", "#..#.", "###..", "#..#.", "#...#"}},
        {'X', {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    };
    return letters;
}

// The word in block letters, each letter its own colour, centred on `centre`.
void BlockWord(PixelCanvas& c, const std::string& word, Vector2 centre, float cell) {
    static const Color colours[] = {kRed, kOrange, kYellow, kGreen, kTeal, kBlue, kPurple, kPink};
    const float letterWidth = 5 * cell;
    const float gap = cell * 1.1f;
    // Five cells per letter and a gap between neighbours, with none after the last. "BLOCKBOX" at
    // cell 19 is 8 * 95 + 7 * 20.9 = 906 pixels, which fits the splash logo's 1024. A longer word
    // or a larger cell has to be checked against its canvas the same way.
    const float total = word.size() * letterWidth + (word.size() - 1) * gap;
    float x = centre.x - total * 0.5f;
    const float top = centre.y + 2.5f * cell;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // The lookup throws for a character that has no shape in Letters, spaces and lower case
        // included.
        const auto& rows = Letters().at(word[i]);
        const Color colour = colours[i % 8];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (rows[static_cast<std::size_t>(row)][col] == '#') {
                    // The block is placed by its lower left corner, so row 0 starts one cell below
                    // the word's top, hence row + 1. Drawing it at 0.94 of the cell leaves a
                    // narrow gap between blocks.
                    FlatBlock(c, Vector2(x + col * cell, top - (row + 1) * cell), cell * 0.94f,
                              colour);
                }
            }
        }
        x += letterWidth + gap;
    }
}

// The emblem's stack: red and blue side by side, yellow on top.
void BlockStack(PixelCanvas& c, Vector2 base, float size) {
    // Painted from back to front, as nothing else sorts the blocks. Red and blue stand one block
    // step behind green to the left and right, using the same 0.87 and 0.5 as IsoBlock. Yellow is
    // raised by exactly one size, so it rests on green, and it comes last to cover what is behind
    // it.
    IsoBlock(c, base + Vector2(-size * 0.87f, size * 0.5f), size, kRed, true);
    IsoBlock(c, base + Vector2(size * 0.87f, size * 0.5f), size, kBlue, true);
    IsoBlock(c, base, size, kGreen, true);
    IsoBlock(c, base + Vector2(0, size * 1.0f), size, kYellow);
}

// A little house of blocks: walls, a door, a window and a roof.
void House(PixelCanvas& c, Vector2 at, float size) {
    Box(c, Rect(at.x, at.y, size, size * 0.8f), size * 0.06f, kCream);
    Box(c, Rect(at.x, at.y, size, size * 0.1f), size * 0.03f, Shade(kCream, 0.15f));
    // The roof begins at 0.78, slightly below the wall's top at 0.8, so no gap shows between them,
    // and it overhangs by 0.12 on both sides.
    Triangle(c, at + Vector2(-size * 0.12f, size * 0.78f), at + Vector2(size * 1.12f, size * 0.78f),
             at + Vector2(size * 0.5f, size * 1.35f), kRed);
    // Repaints the roof's right half darker. It shares the apex and the right corner with the full
    // roof, so the three points have to move together.
    Triangle(c, at + Vector2(size * 0.5f, size * 0.78f), at + Vector2(size * 1.12f, size * 0.78f),
             at + Vector2(size * 0.5f, size * 1.35f), Shade(kRed, 0.15f));
    Box(c, Rect(at.x + size * 0.14f, at.y, size * 0.26f, size * 0.44f), size * 0.06f, kBlue);
    Box(c, Rect(at.x + size * 0.56f, at.y + size * 0.36f, size * 0.28f, size * 0.24f), size * 0.05f,
        kYellow);
    Box(c, Rect(at.x + size * 0.69f, at.y + size * 0.36f, size * 0.025f, size * 0.24f), 0,
        Shade(kYellow, 0.3f));
}

void Tree(PixelCanvas& c, Vector2 at, float size) {
    // `at` is the foot of the trunk. The trunk ends at 0.5 of the size and the dark crown reaches
    // down to 0.35, so they overlap. The lighter discs come after the dark one, which stays
    // visible between them as shade.
    Box(c, Rect(at.x - size * 0.08f, at.y, size * 0.16f, size * 0.5f), size * 0.04f, kWood);
    Disc(c, at + Vector2(0, size * 0.75f), size * 0.4f, kGrassDark);
    Disc(c, at + Vector2(-size * 0.22f, size * 0.6f), size * 0.28f, kGreen);
    Disc(c, at + Vector2(size * 0.2f, size * 0.62f), size * 0.3f, kGreen);
    Disc(c, at + Vector2(-size * 0.1f, size * 0.88f), size * 0.16f, Tint(kGreen, 0.35f));
}

void Tower(PixelCanvas& c, Vector2 at, float cell) {
    const Color colours[] = {kPurple, kTeal, kOrange};
    for (int i = 0; i < 3; ++i) {
        FlatBlock(c, at + Vector2(0, i * cell), cell * 0.96f, colours[i]);
    }
    // The pole starts where the third block's cell ends, and the flag is attached to its right
    // edge at 0.52 of a cell. With the pole the tower is 3.9 cells high, or 156 pixels at cell 40.
    Box(c, Rect(at.x + cell * 0.44f, at.y + 3 * cell, cell * 0.08f, cell * 0.9f), 1, kInk);
    Triangle(c, at + Vector2(cell * 0.52f, 3.45f * cell), at + Vector2(cell * 0.52f, 3.9f * cell),
             at + Vector2(cell * 1.1f, 3.68f * cell), kRed);
}

void Sun(PixelCanvas& c, Vector2 at, float radius) {
    // The halo is translucent and comes first, so it tints whatever was painted before it. The sun
    // therefore has to follow the sky.
    Disc(c, at, radius * 1.45f, Color(1.0f, 0.95f, 0.6f, 0.35f));
    Disc(c, at, radius, kYellow);
    Disc(c, at + Vector2(-radius * 0.3f, radius * 0.3f), radius * 0.35f, Tint(kYellow, 0.5f));
}

}  // namespace

// ---- the splash ----

Ref<Texture2D> StartArt::SplashBackdrop() {
    return Cached("SplashBackdrop", [] {
        // A small canvas is enough for a plain gradient. The splash scene stretches it over the
        // full screen.
        PixelCanvas c(256, 160);
        Gradient(c, Color(1.0f, 0.99f, 0.95f, 1.0f), Color(1.0f, 0.93f, 0.8f, 1.0f));
        return c.ToTexture("SplashBackdrop");
    });
}

Ref<Texture2D> StartArt::SplashLogo() {
    return Cached("SplashLogo", [] {
        PixelCanvas c(1024, 512);
        // The stack reaches from 220 up to 418, and the word, five cells of 19 centred on 120,
        // from 72.5 to 167.5. That leaves about 50 pixels between them.
        BlockStack(c, Vector2(512, 220), 66);
        BlockWord(c, "BLOCKBOX", Vector2(512, 120), 19);
        return c.ToTexture("SplashLogo");
    });
}

// ---- the start screen ----

Ref<Texture2D> StartArt::Emblem() {
    return Cached("Emblem", [] {
        PixelCanvas c(512, 512);
        Disc(c, Vector2(256, 250), 236, Color(0, 0, 0, 0.18f));
        // The ink disc is 10 pixels larger in radius than the sky disc on the same centre, which
        // makes the rim. The discs and the two fills below repeat this centre and radius, so
        // change them together.
        Disc(c, Vector2(256, 258), 236, kInk);
        Disc(c, Vector2(256, 258), 226, kSkyLow);
        c.FillWithin(
            Rect(30, 30, 452, 460),
            [](Vector2 p) {
                // The larger of two signed distances is the overlap of two shapes, and a minus
                // sign turns a shape inside out. This paints the sky disc minus a circle around
                // (256, 40): at (256, 400) the values are -84 and -160, so it is painted; at (256,
                // 200) they are -168 and 40, so the pale sky stays.
                return std::max(PixelCanvas::CircleDistance(p, Vector2(256, 258), 226),
                                -PixelCanvas::CircleDistance(p, Vector2(256, 40), 200));
            },
            kSkyTop);
        Cloud(c, Vector2(150, 390), 48);
        Cloud(c, Vector2(370, 420), 36);
        c.FillWithin(
            Rect(30, 30, 452, 200),
            [](Vector2 p) {
                // The overlap again, of the sky disc and a wide ellipse, so the meadow ends at the
                // rim. The ellipse's top is at 110 + 120 = 230, which is also where the bounding
                // rectangle stops; a higher hill needs a taller rectangle.
                return std::max(
                    PixelCanvas::CircleDistance(p, Vector2(256, 258), 226),
                    PixelCanvas::EllipseDistance(p, Vector2(256, 110), Vector2(300, 120), 0.0f));
            },
            kGrass);
        Tree(c, Vector2(110, 170), 90);
        House(c, Vector2(360, 160), 80);
        BlockStack(c, Vector2(250, 130), 56);
        return c.ToTexture("Emblem");
    });
}

Ref<Texture2D> StartArt::TitleScene() {
    return Cached("TitleScene", [] {
        PixelCanvas c(1024, 640);
        // The picture is painted from the farthest thing to the nearest, since later shapes cover
        // earlier ones.
        Gradient(c, kSkyTop, kSkyLow);
        Sun(c, Vector2(880, 540), 52);
        Cloud(c, Vector2(170, 560), 54);
        Cloud(c, Vector2(620, 590), 40);
        Cloud(c, Vector2(420, 500), 30);
        // Far and near hills; the near one leaves a calm strip along the bottom.
        Oval(c, Vector2(230, 170), Vector2(420, 170), Mix(kGrass, kSkyLow, 0.35f));
        // The far hills are mixed with the low sky colour, which makes them look hazy beside the
        // plain green of the near one.
        Oval(c, Vector2(820, 190), Vector2(380, 160), Mix(kGrass, kSkyLow, 0.3f));
        Oval(c, Vector2(512, 60), Vector2(700, 190), kGrass);
        Box(c, Rect(0, 0, 1024, 150), 0, kGrass);
        Tree(c, Vector2(120, 200), 130);
        Tree(c, Vector2(930, 210), 110);
        House(c, Vector2(190, 185), 120);
        // The middle stays clear for the play button.
        Tower(c, Vector2(790, 180), 40);
        BlockStack(c, Vector2(668, 170), 30);
        IsoBlock(c, Vector2(360, 160), 24, kOrange, true);
        IsoBlock(c, Vector2(130, 110), 22, kPink, true);
        // At cell 17 the word is about 811 pixels wide and spans y 367.5 to 452.5. The clouds and
        // the sun's halo stay above that, the halo's lowest point being about 465.
        BlockWord(c, "BLOCKBOX", Vector2(512, 410), 17);
        return c.ToTexture("TitleScene");
    });
}

// ---- the menu ----

Ref<Texture2D> StartArt::PlayButton(bool pressed) {
    // The two states have separate cache keys. With a shared key, whichever was drawn first would
    // be handed out for both.
    return Cached(pressed ? "PlayDown" : "Play", [pressed] {
        PixelCanvas c(256, 256);
        // How far the coloured face stands above its dark base. The shine and the sign add the
        // same lift, so they move with the face, while the shadow, rim and base stay put. Pressing
        // lowers the face by 8 pixels and the button seems to sink.
        const float lift = pressed ? 4.0f : 12.0f;
        Disc(c, Vector2(128, 114), 112, Color(0, 0, 0, 0.2f));
        Disc(c, Vector2(128, 118), 110, kInk);
        Disc(c, Vector2(128, 120), 100, kGrassDark);
        Disc(c, Vector2(128, 120 + lift), 100, kGreen);
        Oval(c, Vector2(98, 170 + lift), Vector2(40, 18), Tint(kGreen, 0.45f));
        // The centre is 8 pixels right of the disc's middle. The triangle runs from x 98 to 184,
        // so its centre of mass is near 127, and it looks centred in the disc at 128.
        const Vector2 centre(136, 120 + lift);
        Triangle(c, centre + Vector2(-38, -50), centre + Vector2(-38, 50), centre + Vector2(48, 0),
                 Color::white());
        return c.ToTexture(pressed ? "PlayButtonDown" : "PlayButton");
    });
}

Ref<Texture2D> StartArt::WorkshopButton(bool pressed) {
    return Cached(pressed ? "WorkshopDown" : "Workshop", [pressed] {
        PixelCanvas c(256, 256);
        // The same lift as PlayButton, so the two buttons sink alike.
        const float lift = pressed ? 4.0f : 12.0f;
        Disc(c, Vector2(128, 114), 112, Color(0, 0, 0, 0.2f));
        Disc(c, Vector2(128, 118), 110, kInk);
        Disc(c, Vector2(128, 120), 100, Shade(kOrange, 0.25f));
        Disc(c, Vector2(128, 120 + lift), 100, kOrange);
        Oval(c, Vector2(98, 170 + lift), Vector2(40, 18), Tint(kOrange, 0.45f));
        // A cube of three by three voxels a side, seen from above and the front corner.
        const Vector2 centre(128, 122 + lift);
        // The cube's three edges as seen on the picture, all starting from the corner nearest the
        // viewer. `right` and `left` mirror each other, so the cube is symmetric about `centre`.
        const Vector2 right(66, 36);
        const Vector2 left(-66, 36);
        const Vector2 up(0, 74);
        const Color faces[3] = {kYellow, kTeal, kPink};
        // The faces are the top, the right side and the left side. The top starts at the near
        // upper corner, the sides one edge lower, so their upper edges meet the top's front edges
        // exactly. The three arrays go together with `faces` by index.
        const Vector2 origins[3] = {centre, centre - up, centre - up};
        const Vector2 axesA[3] = {right, right, left};
        const Vector2 axesB[3] = {left, up, up};
        for (int face = 0; face < 3; ++face) {
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    const Vector2 a = axesA[face] / 3.0f;
                    // A third of an edge along each axis gives one voxel's step, so `o` is that
                    // voxel's starting corner on the face.
                    const Vector2 b = axesB[face] / 3.0f;
                    const Vector2 o =
                        origins[face] + a * static_cast<float>(i) + b * static_cast<float>(j);
                    // A hair of gap between voxels shows the grid.
                    const Vector2 p0 = o + (a + b) * 0.06f;
                    // Corners are pulled in by 6% of a voxel on each side. Between neighbours that
                    // leaves 12% of a step, about 3 pixels along `right`, where the orange disc
                    // shows through.
                    const Vector2 p1 = o + a * 0.94f + b * 0.06f;
                    const Vector2 p2 = o + a * 0.94f + b * 0.94f;
                    const Vector2 p3 = o + a * 0.06f + b * 0.94f;
                    // A checkerboard: voxels with an even i + j are lighter, such as (0, 0) and
                    // (1, 1), the others take the plain face colour.
                    const Color colour = (i + j) % 2 ? faces[face] : Tint(faces[face], 0.25f);
                    // The tile is split along the diagonal from p0 to p2, in the one colour for
                    // both halves.
                    Triangle(c, p0, p1, p2, colour);
                    Triangle(c, p0, p2, p3, colour);
                }
            }
        }
        return c.ToTexture(pressed ? "WorkshopButtonDown" : "WorkshopButton");
    });
}

Ref<Texture2D> StartArt::Shelf() {
    return Cached("Shelf", [] {
        PixelCanvas c(1024, 96);
        // The dark board starts at y 10 and the light one at 20, both ending at 88, so a 10-pixel
        // dark edge remains below as the shelf's thickness. The shadow comes first and reaches a
        // little lower than both.
        Box(c, Rect(8, 4, 1008, 84), 22, Color(0, 0, 0, 0.18f), 6.0f);
        Box(c, Rect(8, 10, 1008, 78), 20, Shade(kWood, 0.3f));
        Box(c, Rect(8, 20, 1008, 68), 20, kWood);
        Box(c, Rect(40, 64, 944, 10), 5, Tint(kWood, 0.3f));
        return c.ToTexture("Shelf");
    });
}

}  // namespace blockbox
