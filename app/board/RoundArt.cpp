/*
 * Paints each picture on a pixel canvas at the first call and keeps the texture in a function
 * static, so later calls share it. Shapes are layered from back to front, which makes the order of
 * the draw calls part of the picture.
 */
#include "app/board/RoundArt.h"

#include "app/foundation/ArtKit.h"
#include "game/foundation/PixelCanvas.h"

namespace blockbox {
namespace {

using artkit::Box;
using artkit::Outlined;
using engine::Color;
using engine::Rect;
using engine::Ref;
using engine::Texture2D;
using engine::Vector2;

const Color kInk = artkit::ink;
const Color kSkin(1.0f, 0.86f, 0.7f, 1.0f);
const Color kSkinShade(0.93f, 0.72f, 0.56f, 1.0f);
const Color kCuff(0.25f, 0.55f, 0.95f, 1.0f);

}  // namespace

Ref<Texture2D> RoundArt::Hand() {
    static Ref<Texture2D> texture;
    if (texture) {
        return texture;
    }
    PixelCanvas c(handWidth, handHeight);
    // A soft shadow, the cuff, the palm with three folded fingers and the thumb, and the
    // pointing finger whose tip is `fingertip`.
    Box(c, Rect(30, 2, 112, 128), 34, Color(0, 0, 0, 0.2f), 8.0f);
    Outlined(c, Rect(34, 4, 104, 40), 14, kCuff);
    Outlined(c, Rect(28, 34, 116, 92), 34, kSkin);
    for (int i = 0; i < 3; ++i) {
        // Steps of 20 under a width of 28 make neighbours overlap by 8 pixels: x starts at 76, 96
        // and 116, while y drops through 92, 88 and 84.
        Outlined(c, Rect(76.0f + i * 20.0f, 92.0f - i * 4.0f, 28, 44), 13, kSkin, 5.0f);
    }
    Outlined(c, Rect(8, 52, 44, 30), 14, kSkin, 5.0f);
    // Spans x 44 to 80 and y 80 to 200, so its middle is x 62 and its end lies 4 pixels beyond the
    // fingertip's y of 196. Move it only together with that constant, which HandPicture uses to
    // place the picture.
    Outlined(c, Rect(44, 80, 36, 120), 18, kSkin);
    Box(c, Rect(53, 170, 18, 16), 7, Color(1.0f, 0.95f, 0.9f, 1.0f));
    Box(c, Rect(34, 58, 90, 10), 5, kSkinShade);
    texture = c.ToTexture("TutorialHand");
    return texture;
}

Ref<Texture2D> RoundArt::ScatterButton() {
    static Ref<Texture2D> texture;
    if (texture) {
        return texture;
    }
    PixelCanvas c(160, 160);
    c.FillCircle(Vector2(80, 76), 74, Color(0, 0, 0, 0.2f));
    c.FillCircle(Vector2(80, 80), 74, kInk);
    // Radius 66 inside 74 leaves an ink rim 8 pixels wide.
    c.FillCircle(Vector2(80, 80), 66, Color(1.0f, 0.84f, 0.2f, 1.0f));
    const struct {
        Vector2 at;
        float size;
        Color colour;
    } blocks[] = {{{50, 92}, 30, Color(0.93f, 0.27f, 0.25f, 1.0f)},
                  {{88, 104}, 26, Color(0.25f, 0.55f, 0.95f, 1.0f)},
                  {{84, 52}, 28, Color(0.36f, 0.78f, 0.32f, 1.0f)},
                  {{40, 50}, 20, Color(0.62f, 0.4f, 0.9f, 1.0f)}};
    for (const auto& b : blocks) {
        Outlined(c, Rect(b.at.x, b.at.y, b.size, b.size), 7, b.colour, 4.0f);
    }
    // Little speed strokes away from the middle.
    Box(c, Rect(116, 120, 18, 6), 3, kInk);
    Box(c, Rect(24, 120, 14, 6), 3, kInk);
    Box(c, Rect(122, 64, 14, 6), 3, kInk);
    texture = c.ToTexture("ScatterButton");
    return texture;
}

}  // namespace blockbox
