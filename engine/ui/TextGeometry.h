#pragma once
// Turns laid-out text into textured quads over a font's glyph atlas.
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Camera;
class Transform;

struct GlyphQuad {
    // In box space (y down), top-left corner and size.
    Rect rect;
    // In atlas pixels, row 0 at the top of the atlas.
    AtlasRegion source;
};

class TextGeometry {
public:
    // `pixelsPerUnit`: screen pixels per box unit where the text is drawn; glyphs are
    // rasterised at that density and pens snapped to its grid so edges stay crisp.
    static std::vector<GlyphQuad> Build(const TextLayoutResult& layout, float pixelsPerUnit);
    // The whole pixel size glyphs are rasterised at for a font size and density.
    static int RasterSize(float fontSize, float pixelsPerUnit);
    // Pixel sizes glyphs of text drawn in the world are rasterised at: the size it shows
    // at from the camera, in steps, within these bounds (the default without a camera).
    static constexpr int kWorldRasterSize = 64;
    static constexpr int kWorldRasterMin = 16;
    static constexpr int kWorldRasterMax = 128;
    static constexpr int kWorldRasterStep = 8;
    // Screen pixels per local unit of `transform` seen through `camera` at the object's
    // place (0 when it is behind the camera or there is no camera).
    static float ProjectedPixelsPerUnit(const Transform& transform, const Camera* camera);
    // The density to build with where the text is drawn.
    static float Density(const TextLayoutResult& layout, const GraphicContext& context);

    // Adds the quads to a mesh. `box` is the layout box in local space (y up), `offset`
    // shifts every quad (pixel snapping). Texture coordinates are left in atlas pixels
    // (u across, v down from the atlas top) until NormalizeUVs.
    static void AppendQuads(UIMesh& mesh, const std::vector<GlyphQuad>& quads, const Rect& box,
                            const Vector2& offset, const Color32& color);
    // Turns atlas-pixel coordinates of vertices [first, end) into texture coordinates.
    static void NormalizeUVs(UIMesh& mesh, int firstVertex, int atlasWidth, int atlasHeight);
};

}  // namespace engine
