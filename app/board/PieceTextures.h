#pragma once
// The board's pictures, drawn in code once and shared: the pieces' surface (a soft framed
// panel on every face), the 4 x 4 face atlas (six pictures in cells 0 to 5), the palette
// texel texture (8 columns by 3 rows of swatches, sampled through a piece's second uv
// set), the 8 x 8 colour atlas of the 39 palette colours, the 3 x 3 pattern texture and
// the 3 x 3 uv atlas. Each is also registered among the resources under its path.
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class PieceTextures {
public:
    PieceTextures() = delete;

    // Resource paths.
    static constexpr const char* surfacePath = "Board/Surface";
    static constexpr const char* faceAtlasPath = "Board/FaceAtlas";
    static constexpr const char* palettePath = "Board/Palette";
    static constexpr const char* colourAtlasPath = "Board/ColourAtlas";
    static constexpr const char* patternPath = "Board/Patterns";
    static constexpr const char* uvAtlasPath = "Board/UvAtlas";

    static engine::Ref<engine::Texture2D> Surface();
    static engine::Ref<engine::Texture2D> FaceAtlas();
    static engine::Ref<engine::Texture2D> Palette();
    static engine::Ref<engine::Texture2D> ColourAtlas();
    static engine::Ref<engine::Texture2D> Patterns();
    static engine::Ref<engine::Texture2D> UvAtlas();

    // The palette entry (of the 39) shown by swatch i = row * 8 + column - 1.
    static int SwatchPaletteIndex(int swatch);

    // Makes every texture and registers it among the resources.
    static void RegisterAll();
};

}  // namespace blockbox
