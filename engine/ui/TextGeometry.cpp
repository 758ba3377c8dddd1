/*
 * Converts a layout into glyph quads and then into mesh vertices. Density() picks bitmap pixels
 * per box unit, Build() fetches glyphs at that size and places them in box space, and
 * AppendQuads() flips them into local space. NormalizeUVs() comes last, once the atlas size to
 * divide by is known.
 */
#include "engine/ui/TextGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

int TextGeometry::RasterSize(float fontSize, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 1, 512);
}

float TextGeometry::Density(const TextLayoutResult& layout, const GraphicContext& context) {
    if (context.worldSpace) {
        if (layout.fontSize <= 0.0f) {
            return 1.0f;
        }
        int raster = kWorldRasterSize;
        if (context.pixelsPerUnit > 0.0f) {
            // Whole steps, so a moving camera does not rasterise every size in between.
            float shown = layout.fontSize * context.pixelsPerUnit;
            // Size 14 at 1.5 pixels per unit shows at 21 pixels, which rounds up to 24, so the
            // density returned is 24 / 14 and Build rasterises at 24.
            raster = static_cast<int>(std::ceil(shown / kWorldRasterStep)) * kWorldRasterStep;
            raster = std::clamp(raster, kWorldRasterMin, kWorldRasterMax);
        }
        return static_cast<float>(raster) / layout.fontSize;
    }
    return context.pixelsPerUnit;
}

std::vector<GlyphQuad> TextGeometry::Build(const TextLayoutResult& layout, float pixelsPerUnit) {
    std::vector<GlyphQuad> quads;
    if (!layout.font || layout.fontSize <= 0.0f || pixelsPerUnit <= 0.0f) {
        return quads;
    }
    Font& font = *layout.font;
    const int pixelSize = RasterSize(layout.fontSize, pixelsPerUnit);
    // Bitmap pixels per box unit (the raster size is rounded, so not exactly pixelsPerUnit).
    const float density = static_cast<float>(pixelSize) / layout.fontSize;
    quads.reserve(layout.glyphs.size());
    for (const LaidOutGlyph& glyph : layout.glyphs) {
        GlyphBitmap bitmap = font.Glyph(glyph.character, pixelSize);
        // Glyphs without a place in the atlas get no quad, so quad indices need not match
        // layout.glyphs.
        if (!bitmap.inAtlas) {
            continue;
        }
        // Pen and baseline are rounded in bitmap pixels and then divided back, so each glyph
        // starts on a whole pixel of its raster grid.
        float penX = std::round(glyph.x * density);
        float baseline = std::round(glyph.baseline * density);
        GlyphQuad quad;
        // With y down, the bitmap's top edge is bearingY pixels above the baseline, hence the
        // subtraction.
        quad.rect = Rect((penX + static_cast<float>(bitmap.bearingX)) / density,
                         (baseline - static_cast<float>(bitmap.bearingY)) / density,
                         static_cast<float>(bitmap.region.width) / density,
                         static_cast<float>(bitmap.region.height) / density);
        quad.source = bitmap.region;
        quads.push_back(quad);
    }
    return quads;
}

void TextGeometry::AppendQuads(UIMesh& mesh, const std::vector<GlyphQuad>& quads, const Rect& box,
                               const Vector2& offset, const Color32& color) {
    const float left = box.xMin() + offset.x;
    const float top = box.yMax() + offset.y;
    for (const GlyphQuad& quad : quads) {
        // Flips y: with top at 50, a quad at y 10 and height 12 spans 28 to 40.
        Vector2 min(left + quad.rect.x, top - quad.rect.y - quad.rect.height);
        Vector2 max(left + quad.rect.x + quad.rect.width, top - quad.rect.y);
        const AtlasRegion& source = quad.source;
        // Bottom of the glyph is the atlas row below its region.
        Vector2 uvMin(static_cast<float>(source.x), static_cast<float>(source.y + source.height));
        Vector2 uvMax(static_cast<float>(source.x + source.width), static_cast<float>(source.y));
        mesh.AddRect(min, max, uvMin, uvMax, color);
    }
}

void TextGeometry::NormalizeUVs(UIMesh& mesh, int firstVertex, int atlasWidth, int atlasHeight) {
    if (atlasWidth <= 0 || atlasHeight <= 0) {
        return;
    }
    const float width = static_cast<float>(atlasWidth);
    const float height = static_cast<float>(atlasHeight);
    for (std::size_t i = static_cast<std::size_t>(firstVertex); i < mesh.vertices.size(); ++i) {
        Vector2& uv = mesh.vertices[i].uv;
        // Flips v as well: row 64 of a 256-pixel atlas becomes 0.75. Run it once per vertex, as a
        // second pass would scale the coordinates again.
        uv = {uv.x / width, 1.0f - uv.y / height};
    }
}

float TextGeometry::ProjectedPixelsPerUnit(const Transform& transform, const Camera* camera) {
    if (!camera) {
        return 0.0f;
    }
    Vector3 origin = transform.position();
    Vector3 along = transform.TransformPoint(Vector3::right());
    Vector3 a = camera->WorldToScreenPoint(origin);
    Vector3 b = camera->WorldToScreenPoint(along);
    // A point at or behind the camera plane has no usable projection. Density() answers 0 in world
    // space with kWorldRasterSize.
    if (a.z <= 0.0f || b.z <= 0.0f) {
        return 0.0f;
    }
    return Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

}  // namespace engine
