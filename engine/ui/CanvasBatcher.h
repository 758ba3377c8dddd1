#pragma once
// Builds a canvas's geometry in canvas space, graphic by graphic in drawing order, clipped
// by masks, and merges neighbours that share a texture and material into one batch.
// Overlay batches are drawn at once with GL immediate drawing; world-space ones become
// the sub-meshes of the canvas's mesh.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/UIMesh.h"

namespace engine {

struct UIBatch {
    Ref<Texture> texture;
    Ref<Material> material;
    UIMesh mesh;
};

class CanvasBatcher {
public:
    // `worldPixelsPerUnit`: for world-space canvases, screen pixels per canvas unit as
    // the camera sees it (0: unknown), for the density text rasterises at.
    static std::vector<UIBatch> Build(const CanvasDrawList& list, float worldPixelsPerUnit = 0.0f);
    static void DrawImmediate(const std::vector<UIBatch>& batches);

    // Cuts the triangles of `mesh` from `firstIndex` on to an axis-aligned rectangle (x, y
    // of the positions), interpolating colours and texture coordinates.
    static void Clip(UIMesh& mesh, std::size_t firstIndex, const Rect& area);
};

}  // namespace engine
