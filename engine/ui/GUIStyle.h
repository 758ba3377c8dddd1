#pragma once
// How an immediate-mode label, box or button shows its text.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextOptions.h"

namespace engine {

struct GUIStyle {
    // Null: the default font.
    Ref<Font> font;
    // 0: 14 pixels.
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    Color textColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
    // Space between the rect's edges and the text: left, right, top, bottom.
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    // Behind the text (boxes and buttons); alpha 0 draws none.
    Color background = Color::clear();

    static GUIStyle Label();
    static GUIStyle Box();
    static GUIStyle Button();
};

}  // namespace engine
