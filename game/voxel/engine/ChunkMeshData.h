#pragma once
// The four lists a chunk build fills: positions, uvs and colours per vertex, and
// triangles as triples of vertex indices.
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace blockbox {

struct ChunkMeshData {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color32> colours;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        uvs.clear();
        colours.clear();
        indices.clear();
    }
};

}  // namespace blockbox
