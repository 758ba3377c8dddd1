#pragma once
// Maps its mesh's texture coordinates into one cell of a 3 x 3 atlas at start (the piece
// tag's object takes column 0, row 2), and can fill the second uv channel with one texel.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/mesh/Mesh.h"

namespace blockbox {

class AtlasUvCell : public engine::Behaviour {
public:
    static constexpr float cellsPerSide = 3.0f;

    void Start() override;
    // Every entry of uv2 becomes (u, v), one per vertex.
    void SetUv2(float u, float v);

    // ---- fields ----
    std::vector<engine::Vector2> uvs;
    engine::Vector2 cell;
    engine::Ref<engine::Mesh> mesh;
};

}  // namespace blockbox
