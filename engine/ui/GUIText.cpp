/*
 * Measures a text, places its rectangle by anchor and viewport position, and draws it there. Draw
 * and GetScreenRect both go through Layout, so the drawn glyphs and the hit area come from the
 * same measurements.
 */
#include "engine/ui/GUIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/OverlayText.h"

namespace engine {

TextLayoutResult GUIText::Layout() const {
    TextLayoutSettings settings;
    settings.font = font;
    settings.fontSize = fontSize > 0 ? static_cast<float>(fontSize) : 16.0f;
    settings.bold = fontStyle == FontStyle::Bold;
    settings.wordWrapping = false;
    settings.lineSpacing = lineSpacing;
    // Lay out once to learn the size, then align lines inside it.
    Vector2 size = TextLayout::Layout(text, settings).preferredSize;
    // The box becomes exactly as large as the text, so alignment only shifts shorter lines within
    // the block and the anchor alone decides where the block sits.
    settings.boxSize = size;
    settings.horizontal = alignment;
    return TextLayout::Layout(text, settings);
}

Rect GUIText::GetScreenRect(const Ref<Camera>& camera) const {
    TextLayoutResult layout = Layout();
    Vector2 size = layout.preferredSize;
    Rect area = ViewArea(camera);
    Vector3 position = gameObjectPtr()->transformPtr()->position();
    Vector2 at(area.x + position.x * area.width + pixelOffset.x,
               area.y + position.y * area.height + pixelOffset.y);
    // The remainder picks the column and the integer quotient the row: anchor value 5 gives fx = 1
    // and fy = 0.5, the middle of the right edge.
    float fx = static_cast<int>(anchor) % 3 * 0.5f;
    float fy = 1.0f - static_cast<int>(anchor) / 3 * 0.5f;
    return Rect(at.x - size.x * fx, at.y - size.y * fy, size.x, size.y);
}

void GUIText::Draw() {
    if (text.empty()) {
        return;
    }
    TextLayoutResult layout = Layout();
    Rect onScreen = GetScreenRect();
    // Box space is y down from the top-left corner.
    Matrix4x4 boxToScreen = Matrix4x4::Translate({onScreen.xMin(), onScreen.yMax(), 0.0f}) *
                            Matrix4x4::Scale({1.0f, -1.0f, 1.0f});
    OverlayText::Draw(layout, boxToScreen, color);
}

}  // namespace engine
