#pragma once
// Text on the screen, legacy style: anchored at the transform's viewport position plus a
// pixel offset.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/GUIElement.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextOptions.h"

namespace engine {

class GUIText : public GUIElement {
public:
    std::string text;
    // Null: the default font.
    Ref<Font> font;
    // 0: 16 pixels.
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    // Which point of the text sits at the position.
    TextAnchor anchor = TextAnchor::UpperLeft;
    // How lines line up with each other.
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    Vector2 pixelOffset = Vector2::zero();
    float lineSpacing = 1.0f;
    Color color = Color::white();

    Rect GetScreenRect(const Ref<Camera>& camera = nullptr) const override;
    void Draw() override;

private:
    TextLayoutResult Layout() const;
};

}  // namespace engine
