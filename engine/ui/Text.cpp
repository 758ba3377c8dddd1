/*
 * Turns a text component's fields into quads for drawing. Settings() gathers the fields and the
 * current rect, layout() runs them through the cache, and PopulateMesh() builds quads from that
 * result. The UVs it adds are still in atlas pixels, so TextGeometry::NormalizeUVs has to run on
 * them later. The preferred sizes are laid out outside the cache and leave the cached result
 * alone.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGeometry.h"

namespace engine {

Text::Text() {
    color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f);
}

// Fields are listed by hand, so a new one must be added here or copies get its default. cache_ is
// left out: a copy lays out afresh on first use.
Text::Text(const Text& other)
    : Graphic(other),
      font(other.font),
      text(other.text),
      fontSize(other.fontSize),
      fontStyle(other.fontStyle),
      alignment(other.alignment),
      lineSpacing(other.lineSpacing),
      supportRichText(other.supportRichText),
      horizontalOverflow(other.horizontalOverflow),
      verticalOverflow(other.verticalOverflow),
      resizeTextForBestFit(other.resizeTextForBestFit),
      resizeTextMinSize(other.resizeTextMinSize),
      resizeTextMaxSize(other.resizeTextMaxSize) {}

Font* Text::textFont() const {
    Ref<Font> face = font ? font : Font::Default();
    if (face && fontStyle == FontStyle::Bold) {
        face = face->bold();
    }
    return face.get();
}

Ref<Texture> Text::mainTexture() const {
    Font* face = textFont();
    // Must be the atlas of the face Layout() picks, since the quads' UVs point into it.
    return face ? Ref<Texture>(face->texture()) : Graphic::mainTexture();
}

TextLayoutSettings Text::Settings() const {
    TextLayoutSettings settings;
    // Passed unresolved: Layout() picks the default font and the bold face itself.
    settings.font = font;
    settings.fontSize = static_cast<float>(fontSize);
    settings.bold = fontStyle == FontStyle::Bold;
    RectTransform* rect = rectTransform();
    settings.boxSize = rect ? rect->rect().size() : Vector2::zero();
    settings.horizontal = HorizontalOf(alignment);
    settings.vertical = VerticalOf(alignment);
    settings.wordWrapping = horizontalOverflow == HorizontalWrapMode::Wrap;
    // Unwrapped lines are never cut; horizontalOverflow only decides whether to wrap.
    settings.horizontalOverflow = TextOverflowModes::Overflow;
    settings.verticalOverflow = verticalOverflow == VerticalWrapMode::Truncate
                                    ? TextOverflowModes::Truncate
                                    : TextOverflowModes::Overflow;
    settings.autoSize = resizeTextForBestFit;
    settings.fontSizeMin = static_cast<float>(resizeTextMinSize);
    settings.fontSizeMax = static_cast<float>(resizeTextMaxSize);
    settings.autoSizeStep = 1.0f;
    settings.lineSpacing = lineSpacing;
    return settings;
}

const TextLayoutResult& Text::layout() {
    return cache_.Get(text, Settings());
}

void Text::PopulateMesh(UIMesh& mesh, const GraphicContext& context) {
    RectTransform* rect = rectTransform();
    if (!rect || text.empty()) {
        return;
    }
    const TextLayoutResult& laidOut = layout();
    const Rect box = rect->rect();
    auto quads = TextGeometry::Build(laidOut, TextGeometry::Density(laidOut, context));
    // The snapped point is the box's top-left corner, from which AppendQuads measures, so the
    // whole block shifts together.
    TextGeometry::AppendQuads(mesh, quads, box, context.SnapOffset({box.xMin(), box.yMax()}),
                              drawColor());
}

float Text::preferredWidth() const {
    Ref<Font> face = font ? font : Font::Default();
    return TextLayout::PreferredSize(text, face, static_cast<float>(fontSize),
                                     fontStyle == FontStyle::Bold)
        .x;
}

float Text::preferredHeight() const {
    TextLayoutSettings settings = Settings();
    settings.verticalOverflow = TextOverflowModes::Overflow;
    // Best fit would pick a size for the current box; the height wanted is the one at fontSize.
    settings.autoSize = false;
    return TextLayout::Layout(text, settings).preferredSize.y;
}

}  // namespace engine
