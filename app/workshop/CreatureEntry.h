#pragma once
// The creature entry the persistent controller spawns per saved model: a holder with the
// animated creature, the two part volumes of a workshop model, the body that receives the
// merged mesh, a four-legged rig (hips, chest, head, four legs with feet, tail) and paint
// volumes round the feet; beside the holder, the creature root with the walking animator.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"

namespace blockbox {

class CreatureEntry {
public:
    CreatureEntry() = delete;

    static constexpr const char* holderName = "CreatureHolder";
    static constexpr const char* creatureRootName = "CreatureRoot";
    static constexpr const char* walkState = "Walk";
    static constexpr const char* standState = "Stand";
    static constexpr float creatureScale = 0.5f;

    static engine::Ref<engine::Prefab> Prefab();
    // Stand until skinned, then walk; a rebuild goes back to standing.
    static engine::Ref<engine::AnimatorController> Controller();
};

}  // namespace blockbox
