#pragma once
// The sheet-wide record of a sprite sheet's data.
#include <string>

namespace blockbox {

// A size in (possibly fractional) pixels.
struct SheetSizeF {
    float w = 0.0f;
    float h = 0.0f;

    SheetSizeF() = default;
    SheetSizeF(float w, float h) : w(w), h(h) {}
};

struct SheetMeta {
    // The data's "image" member as text (kept; nothing reads it back).
    std::string text;
    // The atlas size the data was written for (meta.size).
    SheetSizeF size;
    // The atlas texture's pixel size.
    SheetSizeF textureSize;
    // Frame pixels per display unit; 0 when the data has none.
    float scale = 0.0f;
};

}  // namespace blockbox
