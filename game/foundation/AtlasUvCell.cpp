/*
 * Shrinks the mesh's texture coordinates into one atlas cell once, in `Start`. `SetUv2` works on
 * the mesh kept there, so it needs `Start` to have run.
 */
#include "game/foundation/AtlasUvCell.h"

#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {
void AtlasUvCell::Start() {
    auto filter = GetComponent<engine::MeshFilter>();
    if (!filter) {
        throw engine::NullReferenceException("AtlasUvCell on '" + gameObject()->name +
                                             "' needs a MeshFilter");
    }
    mesh = filter->mesh();
    uvs = mesh->uv();
    if (gameObject()->name == WidgetNames::startPieceName) {
        cell = engine::Vector2(0.0f, 2.0f);
    }
    for (engine::Vector2& uv : uvs) {
        // With cell (0, 2), the corner (0, 0) becomes (0, 2/3) and (1, 1) becomes (1/3, 1).
        uv = uv / cellsPerSide + cell / cellsPerSide;
    }
    mesh->SetUV(uvs);
}

void AtlasUvCell::SetUv2(float u, float v) {
    std::vector<engine::Vector2> filled(mesh->uv().size(), engine::Vector2(u, v));
    mesh->SetUV2(std::move(filled));
}

}  // namespace blockbox
