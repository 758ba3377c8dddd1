#pragma once
// A rain area: the parent of rain boxes, holding ready-made meshes of camera-facing drops
// that its boxes take in turn. No per-frame work of its own.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/mesh/Mesh.h"

namespace blockbox {

class RainArea : public engine::Behaviour {
public:
    // The next mesh, in turn (0, 1, ... and round again); none for an empty list.
    engine::Ref<engine::Mesh> GetNextMesh();
    // A new scattering of particleCount drops facing the main camera as it stands now.
    engine::Ref<engine::Mesh> BuildParticleMesh() const;

    float floorLevel = 0.0f;
    int particleCount = 400;
    float volumeWidth = 40.0f;
    float volumeHeight = 15.0f;
    float dropSpeed = 23.0f;
    float baseSize = 0.2f;
    float sizeJitter = 0.1f;
    std::vector<engine::Ref<engine::Mesh>> meshes;
    int nextMeshIndex = 0;
};

}  // namespace blockbox
