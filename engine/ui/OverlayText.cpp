/*
 * Emits a finished text layout as immediate-mode triangles, two per glyph. The matrix decides how
 * densely the glyph quads are built and then carries their corners to the screen, while texture
 * coordinates come from each quad's atlas region. An empty layout, an empty quad list or a
 * material pass that fails to set ends the call before any vertex is sent.
 */
#include "engine/ui/OverlayText.h"

#include <cmath>

#include "engine/render/GL.h"
#include "engine/ui/TextGeometry.h"
#include "engine/ui/UIMaterials.h"

namespace engine {

void OverlayText::Draw(const TextLayoutResult& layout, const Matrix4x4& boxToScreen,
                       const Color& color) {
    if (!layout.font || layout.glyphs.empty()) {
        return;
    }
    const Matrix4x4& m = boxToScreen;
    // Length of the matrix's x column, which is pixels per box unit even under rotation: a scale
    // of 2 turned by 90 degrees gives the column (0, 2) and still density 2.
    float density = std::sqrt(m(0, 0) * m(0, 0) + m(1, 0) * m(1, 0));
    // Unrotated and scaled alike on both axes. The sign of m(1, 1) is ignored because box y runs
    // down while screen y runs up.
    bool upright = std::fabs(m(0, 1)) < 1e-5f && std::fabs(m(1, 0)) < 1e-5f &&
                   std::fabs(std::fabs(m(1, 1)) - m(0, 0)) < 1e-4f && m(0, 0) > 0.0f;
    std::vector<GlyphQuad> quads = TextGeometry::Build(layout, density);
    if (quads.empty()) {
        return;
    }
    // Whole-pixel shift of the box origin, so the snapped pens land on pixels.
    Vector3 origin = m.MultiplyPoint3x4(Vector3::zero());
    // An origin at x 10.3 gives a shift of -0.3, added to every corner alike so glyph spacing is
    // kept.
    Vector3 shift =
        upright ? Vector3(std::round(origin.x) - origin.x, std::round(origin.y) - origin.y, 0.0f)
                : Vector3::zero();
    Ref<Texture2D> atlas = layout.font->texture();
    const float width = static_cast<float>(atlas->width());
    const float height = static_cast<float>(atlas->height());
    Ref<Material> material = UIMaterials::TextFor(layout.font);
    if (!material->SetPass(0)) {
        return;
    }
    GL::Begin(GL::TRIANGLES);
    GL::Color(color);
    for (const GlyphQuad& quad : quads) {
        const Rect& r = quad.rect;
        const AtlasRegion& s = quad.source;
        float u0 = s.x / width;
        float u1 = (s.x + s.width) / width;
        // Atlas rows count from the top but v from the bottom: in an atlas 256 high, a region at y
        // 64 with height 32 gets vTop 0.75 and vBottom 0.625.
        float vTop = 1.0f - s.y / height;
        float vBottom = 1.0f - (s.y + s.height) / height;
        Vector3 topLeft = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}) + shift;
        Vector3 topRight = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f}) + shift;
        Vector3 bottomRight = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}) + shift;
        Vector3 bottomLeft = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}) + shift;
        auto vertex = [](const Vector3& p, float u, float v) {
            GL::TexCoord2(u, v);
            GL::Vertex3(p.x, p.y, 0.0f);
        };
        vertex(bottomLeft, u0, vBottom);
        vertex(topLeft, u0, vTop);
        vertex(topRight, u1, vTop);
        vertex(topRight, u1, vTop);
        vertex(bottomRight, u1, vBottom);
        vertex(bottomLeft, u0, vBottom);
    }
    GL::End();
}

}  // namespace engine
