// The toolbar skins. Sections: the button face; little isometric solids; the piece
// pictures of the type buttons; the other buttons' icons; registration.
#include "app/board/ButtonSkins.h"

#include <cmath>
#include <set>

#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "game/board/AttachRules.h"
#include "game/board/BuildPiece.h"
#include "game/board/PieceTypeButton.h"
#include "game/foundation/PixelCanvas.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using W = WidgetNames;

// All pictures are laid out for 128 pixels. Only the centre and the button's outer size follow
// this constant; offsets, radii and corner sizes are plain pixel numbers, so another texture size
// would need new ones.
constexpr float S = ButtonSkins::textureSize;
const Color kInk(0.16f, 0.15f, 0.24f, 1.0f);

// Darkens the colour channels and leaves alpha alone. The factors used in this file are all below
// one, so no channel can leave its range: set A's rim (0.35, 0.65, 0.98) at 0.8 becomes (0.28,
// 0.52, 0.784).
Color Scaled(const Color& c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

Color Paint(int paletteIndex) {
    return BuildPiece::PaletteColour(paletteIndex);
}

// Colours shared by the button and its icon. DrawIcon also paints with the face colour to make
// apparent holes, such as the door of the house, so the face used there must be the one DrawButton
// filled.
struct Look {
    Color face;
    Color rim;
    Color icon;  // one-colour icons
};

// Only the face depends on the pressed state; rim and icon colours are the same for both looks of
// a set.
Look LookOf(bool setB, bool pressed) {
    if (setB) {
        return {pressed ? Color(0.16f, 0.22f, 0.46f) : Color(0.22f, 0.32f, 0.62f),
                Color(1.0f, 0.82f, 0.3f), Color(1.0f, 0.95f, 0.8f)};
    }
    return {pressed ? Color(0.86f, 0.9f, 0.96f) : Color(1.0f, 1.0f, 1.0f),
            Color(0.35f, 0.65f, 0.98f), Color(0.25f, 0.45f, 0.85f)};
}

// ---- the button face ----

void DrawButton(PixelCanvas& c, const Look& look, bool pressed) {
    // The layers go from back to front, each covering most of the one before, so their order
    // matters. The soft shadow comes first.
    c.FillRoundedRect(Rect(4, pressed ? 2 : 0, S - 8, S - 6), 26, Color(0, 0, 0, 0.25f), 6.0f);
    // Pressing lowers the body by four pixels, from 6 to 2. Draw passes the same distance to the
    // icon as dy = -4; change one and the picture slides on its button.
    const float lift = pressed ? 2.0f : 6.0f;
    c.FillRoundedRect(Rect(4, lift, S - 8, S - 10), 24, Scaled(look.rim, 0.8f));
    // Starts four pixels above the darker copy, which therefore stays visible as a strip along the
    // lower edge. Unpressed, the dark layer spans 6 to 124 and this one 10 to 126, just inside the
    // 128 pixel canvas.
    c.FillRoundedRect(Rect(4, lift + 4, S - 8, S - 12), 24, look.rim);
    // Inset by eight pixels on the left and right, which leaves the rim showing as a border.
    c.FillRoundedRect(Rect(12, lift + 12, S - 24, S - 28), 18, look.face);
    if (pressed) {
        c.FillRoundedRect(Rect(12, lift + 12, S - 24, S - 28), 18, Color(0, 0, 0, 0.08f));
    }
}

// ---- little isometric solids ----

struct Iso {
    PixelCanvas& c;
    // The solids add this to their y themselves. Code that draws straight on the canvas has to add
    // it by hand, or that detail stays put while the rest of a pressed picture moves down.
    float dy = 0.0f;  // pressed buttons draw lower

    // A box standing on (x, y): half width w (to the sides), depth d (up the picture), height h.
    void Box(float x, float y, float w, float d, float h, const Color& colour) {
        // The base is a diamond with corners left, front, right and back. For x 64, y 34, w 30, d
        // 17 and h 36 they are (34, 34), (64, 17), (94, 34) and (64, 51); the top is the same
        // diamond 36 higher.
        y += dy;
        const Vector2 l(x - w, y), f(x, y - d), r(x + w, y), k(x, y + d);
        const Vector2 up(0, h);
        auto add = [](Vector2 a, Vector2 b) { return Vector2(a.x + b.x, a.y + b.y); };
        const float o = 3.0f;
        // Ink outline round the whole silhouette.
        c.FillTriangle({l.x - o, l.y}, {f.x, f.y - o}, {r.x + o, r.y}, kInk);
        // The two middle triangles fill the band between the left and right corners; the first and
        // last add the front point below and the back point above. The whole outline must be drawn
        // before the faces, which leave about three pixels of it uncovered.
        c.FillTriangle({l.x - o, l.y}, {r.x + o, r.y}, {r.x + o, r.y + h}, kInk);
        c.FillTriangle({l.x - o, l.y}, {r.x + o, r.y + h}, {l.x - o, l.y + h}, kInk);
        c.FillTriangle({l.x - o, l.y + h}, {r.x + o, r.y + h}, {k.x, k.y + h + o}, kInk);
        // Faces.
        c.FillTriangle(l, f, add(f, up), Scaled(colour, 0.78f));
        c.FillTriangle(l, add(f, up), add(l, up), Scaled(colour, 0.78f));
        // The right side is darker than the left (0.62 against 0.78) and the top keeps the full
        // colour, so the light seems to come from the upper left.
        c.FillTriangle(f, r, add(r, up), Scaled(colour, 0.62f));
        c.FillTriangle(f, add(r, up), add(f, up), Scaled(colour, 0.62f));
        c.FillTriangle(add(l, up), add(f, up), add(r, up), colour);
        c.FillTriangle(add(l, up), add(r, up), add(k, up), colour);
    }
    // An upright cylinder (or cone with topScale below 1).
    void Cylinder(float x, float y, float r, float h, const Color& colour, float topScale = 1.0f) {
        y += dy;
        // Base and top are ellipses half as high as they are wide, which gives the tilted view.
        // topScale narrows only the top: radius 28 at 0.1 ends in a top radius of 2.8.
        const float e = r * 0.5f;
        const float rt = r * topScale;
        c.FillEllipse({x, y}, {r + 3, e + 3}, 0, kInk);
        c.FillTriangle({x - r - 3, y}, {x + r + 3, y}, {x + rt + 3, y + h}, kInk);
        c.FillTriangle({x - r - 3, y}, {x + rt + 3, y + h}, {x - rt - 3, y + h}, kInk);
        c.FillEllipse({x, y + h}, {rt + 3, rt * 0.5f + 3}, 0, kInk);
        c.FillEllipse({x, y}, {r, e}, 0, Scaled(colour, 0.7f));
        // The side is one four-cornered shape cut along its diagonal. The lower right half gets
        // 0.72 and the upper left half 0.85, a simple two-tone shading.
        c.FillTriangle({x - r, y}, {x + r, y}, {x + rt, y + h}, Scaled(colour, 0.72f));
        c.FillTriangle({x - r, y}, {x + rt, y + h}, {x - rt, y + h}, Scaled(colour, 0.85f));
        // A true cone, with topScale 0, has no top surface to fill. The ink ellipse drawn earlier
        // still has radius 3 there and forms the dark tip.
        if (rt > 0.5f) {
            c.FillEllipse({x, y + h}, {rt, rt * 0.5f}, 0, colour);
        }
    }
    // The lighter disc and the small highlight are shifted up and to the left by fractions of the
    // radius, so the shading keeps its proportions at any size; only the ink ring is a fixed three
    // pixels.
    void Ball(float x, float y, float r, const Color& colour) {
        y += dy;
        c.FillCircle({x, y}, r + 3, kInk);
        c.FillCircle({x, y}, r, Scaled(colour, 0.8f));
        c.FillCircle({x - r * 0.15f, y + r * 0.15f}, r * 0.8f, colour);
        c.FillCircle({x - r * 0.35f, y + r * 0.4f}, r * 0.2f, Color(1, 1, 1, 0.7f));
    }
};

// ---- the piece pictures of the type buttons ----

void DrawFigure(Iso& iso, const Color& body, const Color& head, int ears) {
    // The head is painted after the body and overlaps it: the body reaches from 26 to 62, the head
    // from 56 to 96. The value of ears selects the extra: 1 pointed ears, 2 long upright ears, 3
    // an orange beak, anything else nothing.
    const float x = S * 0.5f;
    const float y = 30;
    iso.Ball(x, y + 14, 18, body);
    iso.Ball(x, y + 46, 20, head);
    PixelCanvas& c = iso.c;
    const float dy = iso.dy;
    if (ears == 1) {
        c.FillTriangle({x - 20, y + 56 + dy}, {x - 6, y + 64 + dy}, {x - 17, y + 78 + dy}, head);
        c.FillTriangle({x + 20, y + 56 + dy}, {x + 6, y + 64 + dy}, {x + 17, y + 78 + dy}, head);
    } else if (ears == 2) {
        c.FillEllipse({x - 8, y + 76 + dy}, {5, 14}, 0, head);
        c.FillEllipse({x + 8, y + 76 + dy}, {5, 14}, 0, head);
    } else if (ears == 3) {
        c.FillTriangle({x - 4, y + 44 + dy}, {x + 4, y + 44 + dy}, {x, y + 36 + dy},
                       Color(1.0f, 0.58f, 0.18f));
    }
    // The eyes come last, so nothing painted for the head or its extras can cover them.
    c.FillEllipse({x - 7, y + 50 + dy}, {3, 4.5f}, 0, kInk);
    c.FillEllipse({x + 7, y + 50 + dy}, {3, 4.5f}, 0, kInk);
}

void DrawTree(Iso& iso, int kind) {
    const float x = S * 0.5f;
    const Color trunk(0.55f, 0.36f, 0.22f);
    // The trunk comes first because the crown has to hide its upper end. Kind 24 gets the conifer,
    // 25 the round crown with blossoms, and other values the plain round crown.
    iso.Cylinder(x, 26, 6, 26, trunk);
    if (kind == 24) {
        const Color pine(0.18f, 0.55f, 0.40f);
        for (int tier = 0; tier < 3; ++tier) {
            // Tiers start at 44, 60 and 76 and are 24 high, so each overlaps the one below by
            // eight pixels. Their radii shrink from 28 to 21 to 14, and the last one ends at 100,
            // where the ball sits.
            iso.Cylinder(x, 44 + tier * 16, 28 - tier * 7, 24, pine, 0.1f);
        }
        iso.Ball(x, 100, 5, Color(1.0f, 0.86f, 0.25f));
        return;
    }
    iso.Ball(x, 70, 28, Color(0.40f, 0.74f, 0.32f));
    iso.Ball(x - 16, 60, 16, Color(0.30f, 0.62f, 0.28f));
    iso.Ball(x + 15, 62, 17, Color(0.52f, 0.82f, 0.36f));
    if (kind == 25) {
        for (int i = 0; i < 7; ++i) {
            // A step of 2.4 radians, about 137 degrees, scatters the dots round the crown instead
            // of lining them up: the first four land near 0, 137, 275 and 52 degrees.
            const float a = i * 2.4f;
            iso.c.FillCircle({x + 22 * std::cos(a), 70 + iso.dy + 20 * std::sin(a)}, 5,
                             Color(1.0f, 0.70f, 0.82f));
        }
    }
}

void DrawPiecePicture(PixelCanvas& c, int kind, float dy) {
    // Kinds of similar shape share a case and differ by the conditions inside it. A new kind added
    // to such a group also needs its own branch there, or it silently takes the last alternative's
    // size or colour.
    Iso iso{c, dy};
    const float x = S * 0.5f;
    const float y = 34;
    switch (kind) {
        case 0:
        case 2:
        case 10:
        case 27:
            iso.Box(x, y, 30, 17, 36, Paint(kind == 0 ? 0 : kind == 2 ? 6 : kind == 10 ? 21 : 30));
            if (kind == 0) {
                // The two marks lie on the left face, ten pixels apart sideways and six in height,
                // roughly following its edge, which falls 17 over 30.
                c.FillEllipse({x - 20, y + 26 + dy}, {3, 4}, -20, kInk);
                c.FillEllipse({x - 10, y + 20 + dy}, {3, 4}, -20, kInk);
            }
            break;
        case 1:
        case 9:
        case 26:
        case 15:
        case 14:
            // Low slabs: ten pixels high, or four for kind 15. They stand eight pixels higher than
            // the full box, which keeps the flat shape nearer the middle of the button.
            iso.Box(x, y + 8, 32, 18, kind == 15 ? 4 : 10,
                    kind == 9    ? Color(0.46f, 0.78f, 0.32f)
                    : kind == 26 ? Color(1.0f, 0.86f, 0.45f)
                                 : Paint(kind == 1 ? 18 : 12));
            break;
        case 11:
        case 12:
        case 17:
            iso.Box(x, y + 4, 30, 17, 20, Paint(kind == 11 ? 3 : kind == 12 ? 33 : 18));
            break;
        case 3:
        case 6:
        case 16:
        case 18:
            iso.Cylinder(x, y, kind == 18 ? 16 : 24, kind == 6 ? 44 : 34,
                         Paint(kind == 3   ? 9
                               : kind == 6 ? 27
                                           : 0));
            if (kind == 6 || kind == 18) {
                // The roof has to start at the height of the cylinder below it, so 44 and 34
                // repeat the values above and must change with them. The zero top scale makes it a
                // pointed cone.
                iso.Cylinder(x, y + (kind == 6 ? 44 : 34), kind == 18 ? 16 : 27, 24,
                             Paint(kind == 6 ? 0 : 30), 0.0f);
            }
            if (kind == 16) {
                iso.Cylinder(x, y + 34, 16, 16, Paint(33));
            }
            break;
        case 7:
            iso.Cylinder(x, y, 40, 14, Paint(6));
            iso.Cylinder(x, y + 30, 42, 20, Paint(0), 0.15f);
            break;
        case 8:
            iso.Box(x, y + 2, 32, 18, 16, Paint(0));
            iso.Box(x + 2, y + 18, 18, 11, 14, Paint(2));
            // The wheels are painted after the boxes so that they lie over the lower edges, and
            // they add dy because they bypass the solids.
            c.FillCircle({x - 20, y + dy - 2}, 7, kInk);
            c.FillCircle({x + 6, y + dy - 10}, 7, kInk);
            break;
        case 13:
            iso.Box(x, y, 26, 15, 24, Paint(6));
            // The ink triangle is larger on every side than the coloured one that follows; the
            // difference is the roof's outline.
            c.FillTriangle({x - 30, y + 24 + dy}, {x + 30, y + 24 + dy}, {x, y + 64 + dy}, kInk);
            c.FillTriangle({x - 25, y + 26 + dy}, {x + 25, y + 26 + dy}, {x, y + 58 + dy},
                           Paint(0));
            break;
        case 28:
            iso.Ball(x, y + 26, 30, Color(0.95f, 0.25f, 0.28f));
            c.FillEllipse({x, y + 26 + dy}, {8, 29}, 0, Color(1, 1, 1));
            break;
        case 19:
            iso.Cylinder(x, y - 4, 4, 56, Color(0.22f, 0.56f, 0.30f));
            iso.Ball(x, y + 58, 13, Color(1.0f, 0.86f, 0.25f));
            break;
        case 21:
            iso.Cylinder(x, y - 4, 4, 48, Color(0.55f, 0.36f, 0.22f));
            iso.Box(x, y + 32, 30, 4, 20, Color(0.78f, 0.55f, 0.34f));
            break;
        case 30:
            iso.Cylinder(x - 14, y - 4, 3, 64, Color(0.78f, 0.8f, 0.86f));
            c.FillTriangle({x - 12, y + 58 + dy}, {x + 30, y + 48 + dy}, {x - 12, y + 38 + dy},
                           Color(0.95f, 0.25f, 0.28f));
            break;
        case 20:
            DrawFigure(iso, Color(0.95f, 0.25f, 0.28f), Color(1.0f, 0.84f, 0.7f), 0);
            break;
        case 31:
            DrawFigure(iso, Color(1.0f, 0.58f, 0.18f), Color(1.0f, 0.58f, 0.18f), 1);
            break;
        case 32:
            DrawFigure(iso, Color(0.78f, 0.55f, 0.34f), Color(0.78f, 0.55f, 0.34f), 0);
            break;
        case 34:
            DrawFigure(iso, Color(1, 0.94f, 0.96f), Color(1, 0.94f, 0.96f), 2);
            break;
        case 22:
            DrawFigure(iso, Color(1.0f, 0.86f, 0.25f), Color(1.0f, 0.86f, 0.25f), 3);
            break;
        case 33:
            DrawFigure(iso, kInk, Color(0.3f, 0.3f, 0.4f), 3);
            break;
        case 23:
        case 24:
        case 25:
            DrawTree(iso, kind);
            break;
        // Also reached by kinds without a case, including the 100 that Draw passes when a button
        // number has no type.
        default: {  // the free piece: a balloon
            iso.Ball(x, y + 44, 28, Color(0.95f, 0.25f, 0.28f));
            c.FillEllipse({x, y + 44 + dy}, {9, 27}, 0, Color(1.0f, 0.86f, 0.25f));
            iso.Box(x, y - 6, 9, 5, 10, Color(0.78f, 0.55f, 0.34f));
            break;
        }
    }
}

// ---- the other buttons' icons ----

void DrawIcon(PixelCanvas& c, const std::string& base, const Look& look, float dy) {
    const float x = S * 0.5f;
    const float y = S * 0.5f + dy;
    const Color ink = look.icon;
    if (base == W::hudButtonATag) {  // home
        c.FillTriangle({x - 30, y + 2}, {x + 30, y + 2}, {x, y + 30}, ink);
        c.FillRoundedRect(Rect(x - 22, y - 26, 44, 30), 4, ink);
        c.FillRoundedRect(Rect(x - 7, y - 26, 14, 18), 3, look.face);
    } else if (base == "Mode") {
        for (int i = 0; i < 4; ++i) {
            // i % 2 gives the column and i / 2, an integer division, the row. With tiles of 24 and
            // a step of 28 there is a gap of four pixels; tile 0 is at the lower left.
            c.FillRoundedRect(Rect(x - 26 + (i % 2) * 28, y - 26 + (i / 2) * 28, 24, 24), 6,
                              i == 0   ? Paint(0)
                              : i == 1 ? Paint(6)
                              : i == 2 ? Paint(18)
                                       : Paint(12));
        }
    } else if (base == "Save") {
        c.FillRoundedRect(Rect(x - 6, y - 6, 12, 34), 4, ink);
        c.FillTriangle({x - 20, y - 2}, {x + 20, y - 2}, {x, y - 24}, ink);
        c.FillRoundedRect(Rect(x - 30, y - 32, 60, 8), 4, ink);
    } else if (base == "Snapshot") {
        c.FillRoundedRect(Rect(x - 32, y - 22, 64, 42), 8, ink);
        c.FillRoundedRect(Rect(x - 12, y + 14, 24, 12), 4, ink);
        c.FillCircle({x, y - 1}, 14, look.face);
        c.FillCircle({x, y - 1}, 9, ink);
    } else if (base == "Hand") {
        c.FillRoundedRect(Rect(x - 20, y - 28, 40, 34), 14, ink);
        for (int i = 0; i < 4; ++i) {
            // The finger length falls by five per step from the middle of the hand at 1.5, giving
            // 22.5, 27.5, 27.5 and 22.5.
            c.FillRoundedRect(Rect(x - 20 + i * 10.5f, y - 2, 9, 30 - std::abs(i - 1.5f) * 5), 4.5f,
                              ink);
        }
        c.FillRoundedRect(Rect(x - 34, y - 16, 22, 9), 4.5f, ink);
    } else if (base == "Replay") {
        c.StrokeArc({x, y}, 24, 9, 40, 320, ink);
        c.FillTriangle({x + 12, y + 14}, {x + 34, y + 26}, {x + 32, y + 2}, ink);
    } else if (base == "Record") {
        c.FillCircle({x, y}, 28, Scaled(look.icon, 0.6f));
        c.FillCircle({x, y}, 22, Color(0.95f, 0.22f, 0.25f));
    } else if (base == "Palette") {
        c.FillEllipse({x, y}, {36, 28}, -10, Color(0.98f, 0.9f, 0.72f));
        const int dots[5] = {0, 6, 12, 18, 30};
        for (int i = 0; i < 5; ++i) {
            // Five dots from 0.6 to 4.8 radians cover only part of the circle, so the lower right
            // of the palette stays bare.
            const float a = 0.6f + i * 1.05f;
            c.FillCircle({x + 22 * std::cos(a), y + 15 * std::sin(a)}, 7, Paint(dots[i]));
        }
    } else if (base == "Templates") {
        // Counts down so that the front card, i = 0, is painted last in the full colour. The cards
        // behind it get 0.9 and 0.75 of it.
        for (int i = 2; i >= 0; --i) {
            c.FillRoundedRect(Rect(x - 28 + i * 6, y - 24 + i * 8, 44, 34), 6,
                              i == 0 ? ink : Scaled(ink, 0.6f + i * 0.15f));
        }
    } else if (base == "Panel") {
        for (int i = 0; i < 3; ++i) {
            c.FillRoundedRect(Rect(x - 28, y - 22 + i * 18, 56, 10), 5, ink);
        }
    } else if (base == "Slots") {
        for (int i = 0; i < 4; ++i) {
            c.FillRoundedRect(Rect(x - 26 + (i % 2) * 28, y - 26 + (i / 2) * 28, 24, 24), 5, ink);
        }
    } else if (base == "ZoomIn" || base == "ZoomOut") {  // a magnifier with + or -
        // The handle comes before the lens so that the lens covers its inner end. The bars are
        // centred on the lens at (x - 7, y + 7), not on the button.
        c.FillEllipse({x + 17, y - 17}, {18, 7}, -45, ink);
        c.FillCircle({x - 7, y + 7}, 27, ink);
        c.FillCircle({x - 7, y + 7}, 19, look.face);
        c.FillRoundedRect(Rect(x - 20, y + 4, 26, 7), 3.5f, ink);
        if (base == "ZoomIn") {
            c.FillRoundedRect(Rect(x - 10.5f, y - 6, 7, 26), 3.5f, ink);
        }
    } else if (base == "Close") {  // a cross
        c.FillEllipse({x, y}, {30, 7}, 45, ink);
        c.FillEllipse({x, y}, {30, 7}, -45, ink);
    } else {  // the paint-mode frame: a brush
        c.FillRoundedRect(Rect(x - 6, y - 4, 12, 34), 5, ink);
        c.FillTriangle({x - 12, y - 2}, {x + 12, y - 2}, {x, y - 30}, Paint(0));
    }
}

}  // namespace

engine::Ref<engine::Texture2D> ButtonSkins::Draw(const std::string& name, bool setB) {
    const std::string suffix = W::pressedSuffix;
    // The size test keeps a name that is nothing but the suffix from counting as pressed, which
    // would leave an empty base.
    const bool pressed = name.size() > suffix.size() && name.ends_with(suffix);
    const std::string base = pressed ? name.substr(0, name.size() - suffix.size()) : name;
    const Look look = LookOf(setB, pressed);
    PixelCanvas canvas(textureSize, textureSize);
    DrawButton(canvas, look, pressed);
    const float dy = pressed ? -4.0f : 0.0f;
    const std::string typePrefix = W::typeSkinPrefix;
    if (base.starts_with(typePrefix) && base.size() > typePrefix.size()) {
        // The text after the prefix has to begin with a number, since std::stoi throws otherwise.
        // The number is the button's, not the piece's: it is mapped first to a type and then to
        // the kind that selects the picture.
        const int number = std::stoi(base.substr(typePrefix.size()));
        const int type = PieceTypeButton::TypeOfButton(number);
        const int kind = type < 0 ? 100 : AttachRules::KindOfType(type);
        DrawPiecePicture(canvas, kind, dy);
    } else {
        DrawIcon(canvas, base, look, dy);
    }
    return canvas.ToTexture((setB ? "SkinB/" : "SkinA/") + name);
}

void ButtonSkins::RegisterAll() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    // Several rows may name the same texture; the set keeps each name once, so it is drawn and
    // registered once per skin set.
    std::set<std::string> names;
    for (const SkinRow& row : SkinnedButton::SkinTable()) {
        for (const std::string& name : {row.normalName, row.pressedName}) {
            if (!name.empty()) {
                names.insert(name);
            }
        }
    }
    for (const std::string& name : names) {
        // The resource key is the set's prefix plus the full name, pressed suffix included.
        // Whoever looks up a skin has to build the key in the same way.
        engine::Resources::Register(W::skinSetAPrefix + name, Draw(name, false));
        engine::Resources::Register(W::skinSetBPrefix + name, Draw(name, true));
    }
}

}  // namespace blockbox
