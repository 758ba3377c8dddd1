#pragma once
// A box of snow under a SnowArea: it shows the area's next mesh and never moves; its
// enabled flag follows whether it is seen, and drives nothing.
#include "engine/core/Behaviour.h"
#include "engine/mesh/MeshFilter.h"
#include "game/figures/SnowArea.h"

namespace blockbox {

class SnowPatch : public engine::Behaviour {
public:
    void Start() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<SnowArea> area;
};

}  // namespace blockbox
