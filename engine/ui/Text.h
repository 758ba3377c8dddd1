#pragma once
// A block of text in its rectangle: font, size, style, alignment, wrapping and what
// happens past the rectangle, optionally shrunk to fit. Rich-text tags show as typed.
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayoutCache.h"
#include "engine/ui/TextOptions.h"

namespace engine {

class Text : public Graphic {
public:
    Text();
    Text(const Text& other);

    // Null: the default font.
    Ref<Font> font;
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    // Kept for callers; tags are never interpreted.
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    bool isText() const override { return true; }
    Font* textFont() const override;
    Ref<Texture> mainTexture() const override;
    void PopulateMesh(UIMesh& mesh, const GraphicContext& context) override;

    // The size the text wants: one line per paragraph wide, and as tall as it wraps to
    // in the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout of the last draw (or of now, in the current rect).
    const TextLayoutResult& layout();

private:
    TextLayoutSettings Settings() const;
    TextLayoutCache cache_;
};

}  // namespace engine
