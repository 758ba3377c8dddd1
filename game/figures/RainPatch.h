#pragma once
// A box of rain under a RainArea: it shows the area's next mesh and, only while its
// renderer is seen, falls as a whole, jumping up twice the area's height once its top has
// passed the floor.
#include "engine/core/Behaviour.h"
#include "engine/mesh/MeshFilter.h"
#include "game/figures/RainArea.h"

namespace blockbox {

class RainPatch : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<RainArea> area;
    engine::Ref<engine::Transform> ownTransform;
    float floorLevel = 0.0f;
    float height = 15.0f;
    float dropSpeed = 23.0f;
};

}  // namespace blockbox
