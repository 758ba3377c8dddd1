/*
 * Remembers one text, its settings and their layout, and calls TextLayout::Layout again only when
 * a comparison fails.
 */
#include "engine/ui/TextLayoutCache.h"

namespace engine {

bool TextLayoutCache::Same(const std::string& text, const TextLayoutSettings& s) const {
    const TextLayoutSettings& o = settings_;
    // Fonts compare by identity and floats exactly. A field added to TextLayoutSettings must be
    // compared here too, or changing it would return a stale layout.
    return valid_ && text == text_ && s.font.get() == o.font.get() && s.fontSize == o.fontSize &&
           s.bold == o.bold && s.boxSize.x == o.boxSize.x && s.boxSize.y == o.boxSize.y &&
           s.horizontal == o.horizontal && s.vertical == o.vertical &&
           s.wordWrapping == o.wordWrapping && s.horizontalOverflow == o.horizontalOverflow &&
           s.verticalOverflow == o.verticalOverflow && s.autoSize == o.autoSize &&
           s.fontSizeMin == o.fontSizeMin && s.fontSizeMax == o.fontSizeMax &&
           s.autoSizeStep == o.autoSizeStep && s.lineSpacing == o.lineSpacing;
}

const TextLayoutResult& TextLayoutCache::Get(const std::string& text,
                                             const TextLayoutSettings& settings) {
    if (!Same(text, settings)) {
        text_ = text;
        settings_ = settings;
        result_ = TextLayout::Layout(text, settings);
        valid_ = true;
    }
    // The reference points into the cache: a later call with different input overwrites it.
    return result_;
}

}  // namespace engine
