#pragma once
// Lays text out in a box: lines broken at spaces (or inside a word too long for a line),
// alignment, truncation with or without an ellipsis, and a font size that fits the box.
// Rich-text tags are not interpreted: "<b>" is four characters.
//
// Box space: x to the right from the box's left edge, y down from its top edge, in the
// same units as the font size.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextOptions.h"

namespace engine {

struct TextLayoutSettings {
    Ref<Font> font;  // null: the default font
    float fontSize = 14.0f;
    bool bold = false;
    Vector2 boxSize;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrapping = true;
    // Applies to lines wider than the box when not wrapping.
    TextOverflowModes horizontalOverflow = TextOverflowModes::Overflow;
    // Applies to lines below the box.
    TextOverflowModes verticalOverflow = TextOverflowModes::Overflow;
    // Largest size in [fontSizeMin, fontSizeMax] (in steps of autoSizeStep) that fits.
    bool autoSize = false;
    float fontSizeMin = 10.0f;
    float fontSizeMax = 72.0f;
    float autoSizeStep = 0.1f;
    // A multiple of the font's own line height.
    float lineSpacing = 1.0f;
};

struct LaidOutGlyph {
    char32_t character = 0;
    float x = 0.0f;         // pen position
    float baseline = 0.0f;  // y of the baseline
    float advance = 0.0f;
    int line = 0;
};

struct LaidOutLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float x = 0.0f;  // left edge after alignment
    float width = 0.0f;
    float baseline = 0.0f;
};

struct TextLayoutResult {
    Ref<Font> font;  // the face used (bold resolved)
    float fontSize = 0.0f;
    std::vector<LaidOutGlyph> glyphs;
    std::vector<LaidOutLine> lines;
    // Size of the whole text at the final font size, before truncation (wrapped to the
    // box when wrapping).
    Vector2 preferredSize;
    // Where the shown lines sit, in box space.
    Rect bounds;
    // Characters were left out (truncation or ellipsis).
    bool truncated = false;

    // The characters shown, lines joined by '\n' (with the ellipsis when there is one).
    std::string VisibleText() const;
};

class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view utf8Text, const TextLayoutSettings& settings);
    // Width and height of the text on one line per paragraph (no box).
    static Vector2 PreferredSize(std::string_view utf8Text, const Ref<Font>& font, float fontSize,
                                 bool bold = false);

    static constexpr char32_t kEllipsis = U'\u2026';
};

}  // namespace engine
