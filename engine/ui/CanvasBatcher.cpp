/*
 * Turns a canvas's draw list into batches and can draw them through GL. For each visible graphic,
 * BuildOnce has it fill a scratch mesh, moves that into canvas space, applies the item's alpha,
 * clips it and appends it to the last batch or a new one. Text keeps atlas pixel coordinates until
 * every graphic is built, because the font atlas can change meanwhile. If an atlas was restarted
 * during the first pass, Build throws that result away and runs again.
 */
#include "engine/ui/CanvasBatcher.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GL.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGeometry.h"

namespace engine {
namespace {

UIVertex Lerp(const UIVertex& a, const UIVertex& b, float t) {
    UIVertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        // Rounds to the nearest step: halfway from 0 to 255 is 127.5, which becomes 128.
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    v.color = Color32(mix(a.color.r, b.color.r), mix(a.color.g, b.color.g),
                      mix(a.color.b, b.color.b), mix(a.color.a, b.color.a));
    return v;
}

// One edge of the clip rectangle: keeps points where value(p) >= 0.
template <class Inside>
std::vector<UIVertex> ClipPolygon(const std::vector<UIVertex>& polygon, Inside inside) {
    std::vector<UIVertex> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UIVertex& a = polygon[i];
        // The modulo joins the last point back to the first, closing the polygon.
        const UIVertex& b = polygon[(i + 1) % polygon.size()];
        float da = inside(a.position);
        float db = inside(b.position);
        if (da >= 0.0f) {
            out.push_back(a);
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // `da` and `db` are signed distances to the edge, so the crossing lies at da / (da -
            // db): 3 and -1 give 0.75 of the way to b. Their signs differ here, so the divisor is
            // never zero.
            out.push_back(Lerp(a, b, da / (da - db)));
        }
    }
    return out;
}

// Remembers an atlas generation as it was before the font's first text was built; a different one
// afterwards means coordinates already emitted are stale.
struct FontUse {
    Font* font;
    std::uint32_t generation;
};

bool BuildOnce(const CanvasDrawList& list, float worldPixelsPerUnit,
               std::vector<UIBatch>& batches) {
    batches.clear();
    const bool overlay = list.canvas().rootCanvas()->isOverlay();
    std::vector<FontUse> fonts;
    std::vector<bool> atlasUVs;  // per batch: texture coordinates still in atlas pixels
    UIMesh built;
    int depth = 0;
    for (const CanvasItem& item : list.items()) {
        Graphic& graphic = *item.graphic;
        // Numbered before the visibility test, so hidden graphics use up a depth too: with the
        // middle one of three hidden, the others get 0 and 2.
        graphic.SetDepth(depth++);
        if (!item.visible || item.alpha <= 0.0f) {
            continue;
        }
        Transform& transform = *graphic.gameObjectPtr()->transformPtr();
        GraphicContext context;
        context.localToCanvas = list.worldToCanvas() * transform.localToWorldMatrix();
        const Matrix4x4& m = context.localToCanvas;
        context.worldSpace = !overlay;
        // The length of the transformed x axis, which a turn in the canvas plane doesn't change: a
        // column of (3, 4) gives 5.
        const float scale = std::sqrt(m(0, 0) * m(0, 0) + m(1, 0) * m(1, 0));
        context.pixelsPerUnit = overlay ? scale : scale * worldPixelsPerUnit;
        // Holds only for an overlay graphic that is neither rotated nor mirrored and is scaled
        // equally in x and y.
        context.pixelAligned = overlay && std::fabs(m(0, 1)) < 1e-5f &&
                               std::fabs(m(1, 0)) < 1e-5f && m(0, 0) > 0.0f && m(1, 1) > 0.0f &&
                               std::fabs(m(0, 0) - m(1, 1)) < 1e-4f;
        Font* font = graphic.textFont();
        if (font) {
            bool known = false;
            for (const FontUse& use : fonts) {
                known = known || use.font == font;
            }
            // Recorded once per font and ahead of PopulateMesh. Taking it again for a later text
            // would hide a restart that happened in between.
            if (!known) {
                fonts.push_back({font, font->atlasGeneration()});
            }
        }
        built.Clear();
        graphic.PopulateMesh(built, context);
        if (built.indices.empty()) {
            continue;
        }
        for (UIVertex& vertex : built.vertices) {
            // Must come before the clipping below, which compares positions with a rectangle in
            // canvas space.
            vertex.position = m.MultiplyPoint3x4(vertex.position);
            if (overlay) {
                vertex.position.z = 0.0f;
            }
            if (item.alpha < 1.0f) {
                vertex.color.a =
                    static_cast<std::uint8_t>(std::lround(vertex.color.a * item.alpha));
            }
        }
        if (item.clipped) {
            CanvasBatcher::Clip(built, 0, item.clip);
            if (built.indices.empty()) {
                continue;
            }
        }
        Ref<Texture> texture = graphic.mainTexture();
        Ref<Material> material = graphic.materialForRendering();
        bool text = font != nullptr;
        // Only the last batch is tried, as joining an earlier one would change what covers what:
        // textures A, B, A make three batches. Text never shares a batch with other graphics,
        // because its coordinates are still in pixels and get converted per batch.
        if (batches.empty() || batches.back().texture.get() != texture.get() ||
            batches.back().material.get() != material.get() || atlasUVs.back() != text) {
            batches.push_back({texture, material, {}});
            atlasUVs.push_back(text);
        }
        UIMesh& target = batches.back().mesh;
        const int base = target.vertexCount();
        target.vertices.insert(target.vertices.end(), built.vertices.begin(), built.vertices.end());
        for (int index : built.indices) {
            // Indices restart at 0 in each graphic's mesh; after a batch already holding four
            // vertices, index 0 becomes 4.
            target.indices.push_back(base + index);
        }
    }
    for (const FontUse& use : fonts) {
        if (use.font->atlasGeneration() != use.generation) {
            return false;  // the atlas was cleared under us: glyphs moved
        }
    }
    // Uploads the glyphs added while building; the atlas sizes are final now.
    for (const FontUse& use : fonts) {
        use.font->texture();
    }
    for (std::size_t i = 0; i < batches.size(); ++i) {
        if (atlasUVs[i]) {
            // The size is read now, not while building, since an atlas that grew from 256 to 512
            // wide turns pixel 64 from 0.25 into 0.125.
            const Texture* texture = batches[i].texture.get();
            TextGeometry::NormalizeUVs(batches[i].mesh, 0, texture ? texture->width() : 0,
                                       texture ? texture->height() : 0);
        }
    }
    return true;
}

}  // namespace

std::vector<UIBatch> CanvasBatcher::Build(const CanvasDrawList& list, float worldPixelsPerUnit) {
    std::vector<UIBatch> batches;
    // A second pass only when a font atlas filled up and started over mid-build.
    if (!BuildOnce(list, worldPixelsPerUnit, batches)) {
        BuildOnce(list, worldPixelsPerUnit, batches);
    }
    return batches;
}

void CanvasBatcher::DrawImmediate(const std::vector<UIBatch>& batches) {
    for (const UIBatch& batch : batches) {
        if (!batch.material || batch.mesh.indices.empty()) {
            continue;
        }
        // Batches can share one material, so its texture has to be set before SetPass puts the
        // material into effect.
        batch.material->SetMainTexture(batch.texture);
        if (!batch.material->SetPass(0)) {
            return;
        }
        GL::Begin(GL::TRIANGLES);
        // Immediate drawing has no index buffer, so shared corners are sent again: a quad's six
        // indices send six vertices.
        for (int index : batch.mesh.indices) {
            const UIVertex& vertex = batch.mesh.vertices[static_cast<std::size_t>(index)];
            GL::Color(Color(vertex.color));
            GL::TexCoord2(vertex.uv.x, vertex.uv.y);
            GL::Vertex3(vertex.position.x, vertex.position.y, vertex.position.z);
        }
        GL::End();
    }
}

void CanvasBatcher::Clip(UIMesh& mesh, std::size_t firstIndex, const Rect& area) {
    const float xMin = area.xMin();
    const float xMax = area.xMax();
    const float yMin = area.yMin();
    const float yMax = area.yMax();
    // Triangles ahead of `firstIndex` are carried over untouched, so a caller can clip just what
    // it appended.
    std::vector<int> kept(mesh.indices.begin(),
                          mesh.indices.begin() + static_cast<std::ptrdiff_t>(firstIndex));
    // New vertices wait here until the loop ends; adding them to the mesh at once could reallocate
    // it and leave a, b and c dangling.
    std::vector<UIVertex> added;
    const std::size_t count = mesh.indices.size();
    for (std::size_t i = firstIndex; i + 2 < count; i += 3) {
        const UIVertex& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])];
        const UIVertex& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])];
        const UIVertex& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])];
        auto inside = [&](const Vector3& p) {
            return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
        };
        // A triangle wholly inside keeps its indices and goes on sharing its vertices; only cut
        // ones get new vertices.
        if (inside(a.position) && inside(b.position) && inside(c.position)) {
            kept.insert(kept.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
            continue;
        }
        std::vector<UIVertex> polygon = {a, b, c};
        // One cut per side, each working on the result of the one before. A cut adds at most one
        // corner, so a triangle ends with no more than seven.
        polygon = ClipPolygon(polygon, [&](const Vector3& p) { return p.x - xMin; });
        polygon = ClipPolygon(polygon, [&](const Vector3& p) { return xMax - p.x; });
        polygon = ClipPolygon(polygon, [&](const Vector3& p) { return p.y - yMin; });
        polygon = ClipPolygon(polygon, [&](const Vector3& p) { return yMax - p.y; });
        // Nothing with an area is left, so the triangle is dropped.
        if (polygon.size() < 3) {
            continue;
        }
        // `added` will follow the existing vertices: with 4 in the mesh and 5 waiting, this
        // polygon starts at 9.
        const int base = static_cast<int>(mesh.vertices.size() + added.size());
        added.insert(added.end(), polygon.begin(), polygon.end());
        // Splits the polygon into a fan around its first point, which works because a clipped
        // triangle stays convex: five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            kept.insert(kept.end(),
                        {base, base + static_cast<int>(k), base + static_cast<int>(k + 1)});
        }
    }
    mesh.vertices.insert(mesh.vertices.end(), added.begin(), added.end());
    // Vertices of removed triangles stay in the mesh unreferenced, so an empty index list, not an
    // empty vertex list, tells that everything was clipped away.
    mesh.indices = std::move(kept);
}

}  // namespace engine
