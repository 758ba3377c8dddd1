/*
 * Paints the level browser's pictures in code and hands them out as sprites. Each painter fills a
 * PixelCanvas from back to front, so later shapes cover earlier ones, and ToSprite wraps the
 * result. Register paints the tiles, badge, strip dots and starter previews once and files them in
 * Resources under the BrowserNames keys. The other public methods register nothing and paint a new
 * sprite on each call, so a caller should keep what it gets. Custom shapes are given as distances,
 * negative inside: max keeps the overlap of two shapes and min joins them.
 */
#include "app/levels/BrowserArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Resources.h"
#include "game/foundation/PixelCanvas.h"
#include "game/levels/BrowserNames.h"

namespace blockbox {

using engine::Color;
using engine::Rect;
using engine::Ref;
using engine::Sprite;
using engine::Vector2;
using N = BrowserNames;

namespace {

const Color ink(0.22f, 0.24f, 0.42f, 1);
const Color cream(1.0f, 0.98f, 0.93f, 1);
const Color sunny(1.0f, 0.78f, 0.25f, 1);
// The block colours of the starter previews.
const Color toyColours[] = {Color(0.95f, 0.33f, 0.3f, 1), Color(0.25f, 0.62f, 0.95f, 1),
                            Color(0.35f, 0.8f, 0.4f, 1),  Color(1.0f, 0.75f, 0.2f, 1),
                            Color(0.7f, 0.45f, 0.9f, 1),  Color(1.0f, 0.55f, 0.75f, 1)};

// The sprite's rectangle covers the whole canvas, so clear margins left by a painter stay part of
// the sprite's size.
Ref<Sprite> ToSprite(const PixelCanvas& canvas, const std::string& name) {
    Ref<engine::Texture2D> texture = canvas.ToTexture(name);
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(canvas.width()),
                                        static_cast<float>(canvas.height())));
}

// Takes `by` off all four sides: a 100 by 60 rectangle inset by 10 becomes 80 by 40. `by` must
// stay below half the shorter side or the size turns negative.
Rect Inset(const Rect& r, float by) {
    return Rect(r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by);
}

// A rounded card with a coloured rim; `window` leaves the middle clear for a thumbnail.
PixelCanvas Frame(Color rim, Color fill, bool window) {
    PixelCanvas canvas(BrowserArt::tileWidth, BrowserArt::tileHeight);
    Rect outer(6, 6, BrowserArt::tileWidth - 12.0f, BrowserArt::tileHeight - 12.0f);
    Rect inner = Inset(outer, 18);
    // The window is the middle 86 percent of the tile, made 4 pixels smaller at the left and right
    // and 3 at the top and bottom. The rim therefore overlaps the edge of a picture that fills the
    // 86 percent, and no gap shows.
    Rect hole = Rect(BrowserArt::tileWidth * 0.07f + 4, BrowserArt::tileHeight * 0.07f + 3,
                     BrowserArt::tileWidth * 0.86f - 8, BrowserArt::tileHeight * 0.86f - 6);
    if (!window) {
        canvas.FillRoundedRect(outer, 34, rim);
        canvas.FillRoundedRect(inner, 20, fill);
        return canvas;
    }
    canvas.Fill(
        [&](Vector2 p) {
            // Inside the card and outside the hole. In the rim the distances might be -5 and +9,
            // giving max(-5, -9) = -5, which is painted; in the middle -100 and -80 give 80, which
            // is not. `fill` plays no part here.
            return std::max(PixelCanvas::RoundedRectDistance(p, outer, 34),
                            -PixelCanvas::RoundedRectDistance(p, hole, 14));
        },
        rim);
    return canvas;
}

void Block(PixelCanvas& canvas, float x, float y, float size, Color colour) {
    // Scaling the colour by 0.78 lowers its alpha too, so 0.22 is added back to keep the dark edge
    // opaque.
    canvas.FillRoundedRect(Rect(x, y, size, size), size * 0.18f,
                           colour * 0.78f + Color(0, 0, 0, 0.22f));
    // The face leaves 5 pixels of the dark edge below and 3 on the other sides, which makes the
    // block look thick at its foot.
    canvas.FillRoundedRect(Rect(x + 3, y + 5, size - 6, size - 8), size * 0.15f, colour);
    canvas.FillCircle(Vector2(x + size * 0.5f, y + size * 0.78f), size * 0.12f,
                      Color(1, 1, 1, 0.45f));
}

// A starter level's picture: sky, a green hill and a little stack of blocks.
Ref<Sprite> Preview(int slot) {
    PixelCanvas canvas = Frame(ink, Color(0.62f, 0.86f, 1.0f, 1), false);
    // The same area as the sky panel in Frame, 6 + 18 = 24 pixels in with corner radius 20. The
    // two must change together, or the hill spills onto the rim or stops short of it.
    Rect inner(24, 24, BrowserArt::tileWidth - 48.0f, BrowserArt::tileHeight - 48.0f);
    canvas.Fill(
        [&](Vector2 p) {
            // The hill is wider than the panel, so max trims it to the panel's rounded shape. Its
            // top is at y 10 + 90 = 100, and the blocks start at 70, in front of it.
            return std::max(PixelCanvas::RoundedRectDistance(p, inner, 20),
                            PixelCanvas::EllipseDistance(p, Vector2(144, 10), Vector2(190, 90), 0));
        },
        Color(0.45f, 0.8f, 0.4f, 1));
    canvas.FillCircle(Vector2(225, 235), 22, sunny);
    // Slots 1, 2 and 3 get 3, 4 and 2 columns.
    int columns = 2 + slot % 3;
    float size = 46;
    // 144 is the middle of a tile 288 wide and does not follow tileWidth, so another width needs a
    // new number here and in the hill.
    float left = 144 - columns * size * 0.5f;
    for (int c = 0; c < columns; ++c) {
        // Slot 1 gives heights 2, 1 and 3 for its three columns.
        int height = 1 + (slot + c * 2) % 3;
        for (int r = 0; r < height; ++r) {
            // Rows rise by 42 for blocks of 46, so each block covers the top 4 pixels of the one
            // below. Stepping the colour by column and row keeps touching neighbours different.
            Block(canvas, left + c * size, 70 + r * (size - 4), size,
                  toyColours[static_cast<std::size_t>((slot + c + r) % 6)]);
        }
    }
    return ToSprite(canvas, "Preview" + std::to_string(slot));
}

Ref<Sprite> EmptyTile() {
    PixelCanvas canvas = Frame(Color(0.78f, 0.82f, 0.95f, 1), Color(0.93f, 0.95f, 1.0f, 1), false);
    Vector2 c(BrowserArt::tileWidth * 0.5f, BrowserArt::tileHeight * 0.5f);
    Color plus(0.78f, 0.82f, 0.95f, 1);
    // Two bars crossing at the tile's centre make a plus in the rim's colour; a radius of 12 on a
    // width of 24 rounds their ends fully.
    canvas.FillRoundedRect(Rect(c.x - 12, c.y - 48, 24, 96), 12, plus);
    canvas.FillRoundedRect(Rect(c.x - 48, c.y - 12, 96, 24), 12, plus);
    return ToSprite(canvas, "TileEmpty");
}

Ref<Sprite> Badge() {
    PixelCanvas canvas(120, 120);
    canvas.FillCircle(Vector2(60, 58), 54, Color(0, 0, 0, 0.25f));
    canvas.FillCircle(Vector2(60, 62), 52, Color::white());
    canvas.FillCircle(Vector2(60, 62), 44, Color(0.93f, 0.26f, 0.25f, 1));
    canvas.Fill(
        [](Vector2 p) {
            // Turns the point back instead of turning the bar, so the distance is measured to an
            // upright rectangle round the origin. For 45 degrees, a point 10 right and 10 up of
            // the centre becomes about (14.1, 0), inside the bar.
            auto bar = [&](float degrees) {
                float a = degrees * 3.14159265f / 180;
                Vector2 d = p - Vector2(60, 62);
                Vector2 r(d.x * std::cos(a) + d.y * std::sin(a),
                          -d.x * std::sin(a) + d.y * std::cos(a));
                return PixelCanvas::RoundedRectDistance(r, Rect(-26, -7, 52, 14), 7);
            };
            return std::min(bar(45), bar(-45));
        },
        Color::white());
    return ToSprite(canvas, "DeleteBadge");
}

// The stamp tile's picture behind its words: a cream card with a pale clock, the size of
// the frame's window.
Ref<Sprite> Clock() {
    // The same 86 percent as the window in Frame, with any fraction of a pixel dropped.
    const int w = static_cast<int>(BrowserArt::tileWidth * 0.86f);
    const int h = static_cast<int>(BrowserArt::tileHeight * 0.86f);
    PixelCanvas canvas(w, h);
    canvas.FillRoundedRect(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 16, cream);
    Vector2 c(w * 0.5f, h * 0.5f);
    Color pale(1.0f, 0.78f, 0.25f, 0.35f);
    canvas.StrokeArc(c, 92, 14, 0, 360, pale);
    for (int hour = 0; hour < 12; ++hour) {
        // Twelve marks, 30 degrees apart, on a circle of radius 70.
        float a = hour * 3.14159265f / 6;
        canvas.FillCircle(c + Vector2(70 * std::cos(a), 70 * std::sin(a)), 6, pale);
    }
    // One hand reaches 54 up and the other 44 to the right, so the clock shows three.
    canvas.FillRoundedRect(Rect(c.x - 6, c.y - 4, 12, 58), 6, pale);
    canvas.FillRoundedRect(Rect(c.x - 4, c.y - 6, 48, 12), 6, pale);
    return ToSprite(canvas, "StampPicture");
}

Ref<Sprite> Shadow() {
    PixelCanvas canvas(BrowserArt::tileWidth, BrowserArt::tileHeight);
    canvas.FillRoundedRect(
        Rect(10, 10, BrowserArt::tileWidth - 20.0f, BrowserArt::tileHeight - 20.0f), 34,
        Color(0, 0, 0, 0.45f), 8);
    return ToSprite(canvas, "Shadow");
}

Ref<Sprite> Dot(Color colour, int size, const char* name) {
    PixelCanvas canvas(size, size);
    // At size 64 the radius is 29.44, which leaves about 2.5 clear pixels round the dot.
    canvas.FillCircle(Vector2(size * 0.5f, size * 0.5f), size * 0.46f, colour);
    return ToSprite(canvas, name);
}

}  // namespace

Ref<Sprite> BrowserArt::Background() {
    PixelCanvas canvas(64, 64, Color(0.55f, 0.8f, 1.0f, 1));
    for (int i = 0; i < 5; ++i) {
        // The circles are 13 apart with radius 9, so they overlap into one cloud bank, with
        // centres alternating between y 6 and 11.
        canvas.FillCircle(Vector2(8.0f + i * 13, 6.0f + (i % 2) * 5), 9,
                          Color(0.68f, 0.88f, 1.0f, 1));
    }
    return ToSprite(canvas, "BrowserBackground");
}

Ref<Sprite> BrowserArt::Placeholder() {
    // One flat colour, so it can be stretched to any shape without showing it.
    PixelCanvas canvas(64, 64, Color(0.9f, 0.93f, 1.0f, 1));
    return ToSprite(canvas, "ThumbnailPlaceholder");
}

Ref<Sprite> BrowserArt::Arrow(bool next) {
    PixelCanvas canvas(128, 128);
    canvas.FillCircle(Vector2(64, 60), 58, Color(0, 0, 0, 0.2f));
    canvas.FillCircle(Vector2(64, 66), 56, sunny);
    // The sign mirrors the triangle about x 64: the tip is at 90 for next and at 38 for previous.
    float s = next ? 1.0f : -1.0f;
    canvas.FillTriangle(Vector2(64 + 26 * s, 66), Vector2(64 - 16 * s, 96),
                        Vector2(64 - 16 * s, 36), Color::white());
    return ToSprite(canvas, next ? "ArrowNext" : "ArrowPrevious");
}

Ref<Sprite> BrowserArt::Tab(bool selected) {
    PixelCanvas canvas(96, 48);
    canvas.FillRoundedRect(Rect(2, 2, 92, 44), 20, selected ? sunny : Color(1, 1, 1, 0.75f));
    return ToSprite(canvas, selected ? "TabSelected" : "Tab");
}

Ref<Sprite> BrowserArt::Card(int width, int height) {
    PixelCanvas canvas(width, height);
    Rect outer(4, 4, width - 8.0f, height - 8.0f);
    canvas.FillRoundedRect(outer, 36, Color(0, 0, 0, 0.3f), 6);
    // The ink starts 6 pixels inside the shadow and the cream 16, leaving an ink rim of 10. Width
    // and height must both be above 40, or the cream has no area.
    canvas.FillRoundedRect(Inset(outer, 6), 30, ink);
    canvas.FillRoundedRect(Inset(outer, 16), 24, cream);
    return ToSprite(canvas, "PopupCard");
}

Ref<Sprite> BrowserArt::RoundButton(bool confirm) {
    PixelCanvas canvas(140, 140);
    canvas.FillCircle(Vector2(70, 66), 64, Color(0, 0, 0, 0.25f));
    canvas.FillCircle(Vector2(70, 72), 62,
                      confirm ? Color(0.93f, 0.26f, 0.25f, 1) : Color(0.35f, 0.8f, 0.4f, 1));
    if (confirm) {
        // A bin: the level goes away.
        canvas.FillRoundedRect(Rect(44, 36, 52, 58), 8, Color::white());
        // The lid sits 4 pixels above the bin's body, which ends at y 94, and the handle overlaps
        // the lid by 2.
        canvas.FillRoundedRect(Rect(36, 98, 68, 10), 5, Color::white());
        canvas.FillRoundedRect(Rect(60, 106, 20, 10), 4, Color::white());
    } else {
        // A tick on green: keep it.
        canvas.Fill(
            [](Vector2 p) {
                // Two thin triangles, a short and a long stroke, are joined by min; the small
                // rounded square painted next fills out the corner where they meet.
                return std::min(PixelCanvas::TriangleDistance(p, Vector2(40, 76), Vector2(50, 86),
                                                              Vector2(66, 50)),
                                PixelCanvas::TriangleDistance(p, Vector2(58, 48), Vector2(72, 52),
                                                              Vector2(104, 100)));
            },
            Color::white());
        canvas.FillRoundedRect(Rect(54, 44, 16, 16), 6, Color::white());
    }
    return ToSprite(canvas, confirm ? "PopupConfirm" : "PopupCancel");
}

Ref<Sprite> BrowserArt::ScratchIcon() {
    PixelCanvas canvas(128, 128);
    canvas.FillCircle(Vector2(64, 60), 58, Color(0, 0, 0, 0.2f));
    canvas.FillCircle(Vector2(64, 66), 56, Color(0.35f, 0.8f, 0.4f, 1));
    canvas.FillTriangle(Vector2(92, 66), Vector2(50, 94), Vector2(50, 38), Color::white());
    return ToSprite(canvas, "ScratchIcon");
}

void BrowserArt::Register() {
    // One key stands for the whole set, so a second call paints nothing. A sprite added to the set
    // belongs below this check.
    if (engine::Resources::Load<Sprite>(N::usedTileSprite)) {
        return;
    }
    engine::Resources::Register(N::emptyTileSprite, EmptyTile());
    engine::Resources::Register(N::usedTileSprite,
                                ToSprite(Frame(ink, Color::clear(), true), "TileUsed"));
    engine::Resources::Register(N::stampTileSprite,
                                ToSprite(Frame(sunny, Color::clear(), true), "TileStamp"));
    engine::Resources::Register(N::stampPicture, Clock());
    engine::Resources::Register(N::shadowSprite, Shadow());
    engine::Resources::Register(N::badgeSprite, Badge());
    engine::Resources::Register(N::stripTileSprite, Dot(Color(1, 1, 1, 0.8f), 64, "StripTile"));
    engine::Resources::Register(N::stripMarkerSprite, Dot(sunny, 64, "StripMarker"));
    // Starter slots count from 1, and the last one is included; the slot number ends the key.
    for (int slot = 1; slot <= N::lastStarterSlot; ++slot) {
        engine::Resources::Register(N::previewPrefix + std::to_string(slot), Preview(slot));
    }
}

}  // namespace blockbox
