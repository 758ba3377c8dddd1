#pragma once
// Data on the persistent object beside the persistent controller: the free piece's two
// part meshes and prefab, and the template index (which the free-piece button resets).
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/render/Mesh.h"

namespace blockbox {

class TemplateHolder : public engine::Behaviour {
public:
    engine::Ref<engine::Mesh> partMeshA;
    engine::Ref<engine::Mesh> partMeshB;
    engine::Ref<engine::Prefab> freePiecePrefab;
    int templateIndex = 0;
};

}  // namespace blockbox
