// The HUD pictures. Sections: shared strokes; palette and markers; bars and cards; preset
// icons; buttons.
#include "app/board/HudArt.h"

#include <array>
#include <cmath>
#include <map>

#include "app/board/ButtonSkins.h"
#include "app/board/PieceTextures.h"
#include "app/foundation/ArtKit.h"
#include "game/board/BuildPiece.h"
#include "game/board/ColourPalettePicker.h"
#include "game/foundation/PixelCanvas.h"

namespace blockbox {
namespace {

using engine::Color;
using engine::Rect;
using engine::Ref;
using engine::Texture2D;
using engine::Vector2;

const Color kInk(0.16f, 0.15f, 0.24f, 1.0f);
const Color kCard(1.0f, 1.0f, 1.0f, 1.0f);
const Color kSky(0.35f, 0.65f, 0.98f, 1.0f);
// Shared by the swatch marker's dot, the drop cursor and the face of a selected preset button, so
// a change here shows in all three.
const Color kGold(1.0f, 0.8f, 0.22f, 1.0f);

using artkit::Cached;
using artkit::Mix;

// A card with an ink rim and a soft shadow, filling a canvas of w x h.
void DrawCard(PixelCanvas& c, float radius, const Color& face, const Color& rim) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // The y axis points up, so the order and offsets matter. The shadow covers y 0 to h - 6 and
    // the rim, drawn over it, starts at y 6, which leaves a soft strip showing below the card.
    c.FillRoundedRect(Rect(4, 0, w - 8, h - 6), radius + 2, Color(0, 0, 0, 0.22f), 6.0f);
    c.FillRoundedRect(Rect(4, 6, w - 8, h - 10), radius, rim);
    // The face lies 6 pixels inside the rim on each side, and its corner radius is cut by 5 to
    // follow the rim's curve. A caller's radius must therefore stay above 5.
    c.FillRoundedRect(Rect(10, 12, w - 20, h - 22), radius - 5, face);
}

// ---- palette and markers ----

Ref<Texture2D> DrawPalette() {
    // The layout sizes the palette card by the same 200 / 512 ratio, so changing the canvas shape
    // here alone would stretch the swatches.
    PixelCanvas c(512, 200);
    DrawCard(c, 28, kCard, kSky);
    const float w = 512.0f;
    const float h = 200.0f;
    for (int i = 0; i < ColourPalettePicker::swatchCount; ++i) {
        // Swatch texels are fractions of the picture, scaled here to pixels. The layout places the
        // marker from the same fractions, so the drawn swatches and the ring stay in step.
        const Vector2 t = ColourPalettePicker::SwatchTexel(i);
        const Vector2 centre(t.x * w, t.y * h);
        const Color colour = BuildPiece::PaletteColour(PieceTextures::SwatchPaletteIndex(i));
        c.FillRoundedRect(Rect(centre.x - 26, centre.y - 24, 52, 48), 13, kInk);
        c.FillRoundedRect(Rect(centre.x - 23, centre.y - 21, 46, 42), 11, colour);
        // A small shine on the top left; the centre (where the colour is read) stays pure.
        c.FillRoundedRect(Rect(centre.x - 18, centre.y + 9, 12, 7), 3.5f,
                          Mix(colour, Color::white(), 0.55f));
    }
    return c.ToTexture("HudPalette");
}

// A full ring of radius r and thickness t.
void Ring(PixelCanvas& c, Vector2 centre, float r, float t, const Color& colour) {
    // The distance to the circle is negative inside it and positive outside. Its absolute value
    // less half the thickness is negative just within the band, so r 38 and t 14 fill from 31 to
    // 45 pixels out.
    c.Fill(
        [centre, r, t](Vector2 p) {
            return std::fabs(PixelCanvas::CircleDistance(p, centre, r)) - t * 0.5f;
        },
        colour);
}

// The middle stays clear so the swatch shows through. The layout draws the marker at 0.16 of the
// palette's width, about 82 palette pixels, which makes the 62 pixel hole about 53 wide, just over
// the 52 of a swatch.
Ref<Texture2D> DrawSwatchMarker() {
    PixelCanvas c(96, 96);
    Ring(c, {48, 48}, 38, 14, kInk);
    // Same radius but half the thickness, so 3.5 pixels of ink remain on both sides of the white.
    // It has to come after the ink ring, or the ink would cover it.
    Ring(c, {48, 48}, 38, 7, Color::white());
    c.FillCircle({48, 84}, 10, kInk);
    c.FillCircle({48, 84}, 7, kGold);
    return c.ToTexture("HudSwatchMarker");
}

Ref<Texture2D> DrawDropCursor() {
    PixelCanvas c(96, 96);
    Ring(c, {48, 48}, 34, 12, Color(1, 1, 1, 0.95f));
    Ring(c, {48, 48}, 34, 5, kGold);
    c.FillCircle({48, 48}, 10, kGold);
    return c.ToTexture("HudDropCursor");
}

// The plate is filled, not a ring, so whatever it marks has to be drawn in front of it.
Ref<Texture2D> DrawTypeHighlight() {
    PixelCanvas c(128, 128);
    c.FillRoundedRect(Rect(2, 2, 124, 124), 30, Color(1.0f, 0.85f, 0.25f, 0.55f), 8.0f);
    c.FillRoundedRect(Rect(8, 8, 112, 112), 26, Color(1.0f, 0.78f, 0.15f, 1.0f));
    return c.ToTexture("HudTypeHighlight");
}

// ---- bars and cards ----

Ref<Texture2D> DrawBar(bool side) {
    const int w = side ? 64 : 512;
    const int h = side ? 512 : 64;
    PixelCanvas c(w, h);
    const Color deep(0.33f, 0.58f, 0.93f, 0.92f);
    const Color light(0.55f, 0.77f, 1.0f, 0.92f);
    // A gradient away from the screen's edge, with a bright lip on the inner edge.
    for (int i = 0; i < (side ? w : h); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(side ? w : h);
        const Color band = Mix(deep, light, t);
        // Strip 0 lies on the screen's edge: the rightmost column for the side bar, the bottom row
        // for the bottom bar. The strips are one pixel wide and do not overlap, so the see-through
        // colour is not laid down twice.
        const Rect strip = side ? Rect(static_cast<float>(w - 1 - i), 0, 1, static_cast<float>(h))
                                : Rect(0, static_cast<float>(i), static_cast<float>(w), 1);
        c.FillRoundedRect(strip, 0, band);
    }
    // The lip faces the board: the left 5 columns of the side bar, or the top 5 rows of the bottom
    // bar.
    const Rect lip = side ? Rect(0, 0, 5, static_cast<float>(h)) : Rect(0, h - 5.0f, w, 5);
    c.FillRoundedRect(lip, 0, Color(1, 1, 1, 0.9f));
    return c.ToTexture(side ? "HudSideBar" : "HudBottomBar");
}

Ref<Texture2D> DrawCardTexture() {
    PixelCanvas c(256, 256);
    DrawCard(c, 30, kCard, kSky);
    return c.ToTexture("HudCard");
}

// Every fill is white and just the alpha varies, so the picture brings no darkness of its own;
// that has to come from a tint where it is shown.
Ref<Texture2D> DrawBoardShadow() {
    PixelCanvas c(128, 128);
    c.FillCircle({64, 64}, 40, Color(1, 1, 1, 0.55f));
    c.FillEllipse({64, 64}, {58, 58}, 0, Color(1, 1, 1, 0.0f));
    c.Fill(
        [](Vector2 p) {
            return PixelCanvas::CircleDistance(p, {64, 64}, 40);
        },
        Color(1, 1, 1, 0.5f), 22.0f);
    return c.ToTexture("HudBoardShadow");
}

// ---- preset icons ----

struct PresetScene {
    Color skyTop;
    Color skyBottom;
    Color hill;
    Color body;  // sun or moon
    // Turns the disc into a crescent and adds three stars.
    bool moon;
    bool rain;
};

// The position in this list is the preset's number, 0 to 5. The drawing functions index it without
// a check, so a new preset needs an entry here before its number is used.
const std::array<PresetScene, 6> kPresetScenes = {{
    {{0.45f, 0.8f, 1.0f},
     {0.75f, 0.93f, 1.0f},
     {0.45f, 0.82f, 0.4f},
     {1.0f, 0.85f, 0.2f},
     false,
     false},
    {{0.95f, 0.5f, 0.8f},
     {1.0f, 0.78f, 0.6f},
     {0.7f, 0.45f, 0.6f},
     {1.0f, 0.55f, 0.3f},
     false,
     false},
    {{0.2f, 0.35f, 0.9f},
     {0.45f, 0.6f, 1.0f},
     {0.25f, 0.45f, 0.7f},
     {0.85f, 0.92f, 1.0f},
     false,
     false},
    {{0.85f, 0.97f, 0.9f},
     {1.0f, 1.0f, 0.95f},
     {0.6f, 0.9f, 0.6f},
     {1.0f, 0.95f, 0.6f},
     false,
     false},
    {{0.08f, 0.08f, 0.2f},
     {0.2f, 0.2f, 0.35f},
     {0.15f, 0.2f, 0.25f},
     {1.0f, 0.97f, 0.8f},
     true,
     false},
    {{0.15f, 0.3f, 0.22f},
     {0.3f, 0.45f, 0.35f},
     {0.12f, 0.35f, 0.2f},
     {0.75f, 0.8f, 0.8f},
     false,
     true},
}};

// The little landscape of a preset inside a rounded window at (x, y, size).
void DrawPresetScene(PixelCanvas& c, const PresetScene& s, float x, float y, float size) {
    // All measures are shares of the size, so the icon (116) and the button (84) show the same
    // scene. At 116 the ink frame is 5.8 pixels wide.
    const float r = size * 0.2f;
    c.FillRoundedRect(Rect(x, y, size, size), r, kInk);
    const float in = size * 0.05f;
    const Rect inner(x + in, y + in, size - 2 * in, size - 2 * in);
    const int steps = 16;
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // Each band is one pixel taller than its step, so the next one overlaps it and no seam
        // shows between them.
        const Rect band(inner.x, inner.y + inner.height * t, inner.width,
                        inner.height / steps + 1.0f);
        c.Fill(
            [inner, band, r, in](Vector2 p) {
                // The larger of two distances is negative only where both are, which keeps the
                // band inside the window's rounded corners.
                return std::max(PixelCanvas::RoundedRectDistance(p, inner, r - in),
                                PixelCanvas::RoundedRectDistance(p, band, 0.0f));
            },
            Mix(s.skyBottom, s.skyTop, t));
    }
    const Vector2 sun(inner.x + inner.width * 0.68f, inner.y + inner.height * 0.66f);
    c.FillCircle(sun, size * 0.15f, s.body);
    if (s.moon) {
        // The bite is painted in the top sky colour, not cut out. It reaches past the disc's upper
        // right edge (about 0.086 + 0.13 against 0.15 of the size), so a moon preset needs a sky
        // whose top and bottom colours are close.
        c.FillCircle({sun.x + size * 0.07f, sun.y + size * 0.05f}, size * 0.13f, s.skyTop);
        for (const Vector2 star :
             {Vector2(0.22f, 0.78f), Vector2(0.4f, 0.6f), Vector2(0.3f, 0.9f)}) {
            c.FillCircle({inner.x + inner.width * star.x, inner.y + inner.height * star.y},
                         size * 0.025f, Color(1, 1, 0.85f));
        }
    }
    c.Fill(
        [inner, r, in](Vector2 p) {
            // The ellipse is centred on the window's bottom edge and runs beyond both sides, so it
            // is clipped to the window like the sky. Its top at 0.42 of the height stays below the
            // sun.
            return std::max(
                PixelCanvas::RoundedRectDistance(p, inner, r - in),
                PixelCanvas::EllipseDistance(p, {inner.x + inner.width * 0.35f, inner.y},
                                             {inner.width * 0.75f, inner.height * 0.42f}, 0.0f));
        },
        s.hill);
    if (s.rain) {
        for (int i = 0; i < 7; ++i) {
            const float px = inner.x + inner.width * (0.12f + 0.13f * i);
            // The remainder runs 0, 3, 2, 1, 0, 3, 2, which staggers the drops between 0.5 and
            // 0.68 of the height instead of lining them up.
            const float py = inner.y + inner.height * (0.5f + 0.18f * ((i * 3) % 4) / 3.0f);
            c.FillEllipse({px, py}, {size * 0.018f, size * 0.05f}, -15, Color(0.7f, 0.9f, 1.0f));
        }
    }
}

Ref<Texture2D> DrawPresetIcon(int preset) {
    PixelCanvas c(128, 128);
    DrawPresetScene(c, kPresetScenes[static_cast<std::size_t>(preset)], 6, 6, 116);
    return c.ToTexture("PresetIcon" + std::to_string(preset));
}

// ---- buttons ----

Ref<Texture2D> DrawPresetButton(int preset, bool selected) {
    PixelCanvas c(128, 128);
    DrawCard(c, 26, selected ? kGold : kCard, selected ? Color(0.95f, 0.55f, 0.1f) : kSky);
    // The window sits a little high on the card's face, with 14 pixels below it and 8 above.
    // Selection changes the card's colours and leaves the scene alone.
    DrawPresetScene(c, kPresetScenes[static_cast<std::size_t>(preset)], 22, 26, 84);
    return c.ToTexture("PresetButton" + std::to_string(preset) + (selected ? "On" : "Off"));
}

}  // namespace

// The drawing function is handed over, not called, so the choice to draw lies with the cache.
Ref<Texture2D> HudArt::Palette() {
    return Cached("palette", DrawPalette);
}

Ref<Texture2D> HudArt::SwatchMarker() {
    return Cached("marker", DrawSwatchMarker);
}

Ref<Texture2D> HudArt::DropCursor() {
    return Cached("cursor", DrawDropCursor);
}

Ref<Texture2D> HudArt::TypeHighlight() {
    return Cached("highlight", DrawTypeHighlight);
}

Ref<Texture2D> HudArt::BottomBar() {
    return Cached("bottom", [] { return DrawBar(false); });
}

Ref<Texture2D> HudArt::SideBar() {
    return Cached("side", [] { return DrawBar(true); });
}

Ref<Texture2D> HudArt::PresetIcon(int preset) {
    return Cached("icon" + std::to_string(preset), [preset] { return DrawPresetIcon(preset); });
}

// The key holds both arguments, so preset 2 is "preset2+" when selected and "preset2-" when not.
// Without the sign the two states would share one key.
Ref<Texture2D> HudArt::PresetButton(int preset, bool selected) {
    return Cached("preset" + std::to_string(preset) + (selected ? "+" : "-"),
                  [preset, selected] { return DrawPresetButton(preset, selected); });
}

// The match is exact: renaming "Palette" in the HUD's list of paint modes alone would still
// compile, but that button would show the brush. Unlike the other pictures here, this one does not
// pass through this file's cache keys.
Ref<Texture2D> HudArt::PaintModeButton(const std::string& mode, bool selected) {
    // The palette mode shows the palette icon, any other the brush; chosen: the deep set.
    const std::string picture = mode == "Palette" ? "Palette" : "Skin";
    return ButtonSkins::Draw(picture, selected);
}

Ref<Texture2D> HudArt::Card() {
    return Cached("card", DrawCardTexture);
}

Ref<Texture2D> HudArt::BoardShadow() {
    return Cached("shadow", DrawBoardShadow);
}

}  // namespace blockbox
