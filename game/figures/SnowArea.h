#pragma once
// A snow area: the parent of snow boxes, holding ready-made meshes of flat flakes that its
// boxes take in turn. No per-frame work of its own.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/mesh/Mesh.h"

namespace blockbox {

class SnowArea : public engine::Behaviour {
public:
    engine::Ref<engine::Mesh> GetNextMesh();
    // A new scattering of particleCount flakes lying flat, all turned one random way.
    engine::Ref<engine::Mesh> BuildParticleMesh() const;

    int particleCount = 700;
    float volumeWidth = 40.0f;
    float volumeHeight = 15.0f;
    float baseSize = 0.4f;
    float sizeJitter = 0.1f;
    std::vector<engine::Ref<engine::Mesh>> meshes;
    int nextMeshIndex = 0;
};

}  // namespace blockbox
