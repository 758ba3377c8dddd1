#include "game/voxel/maker/AnimatedCreature.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/coroutine/YieldInstructions.h"
#include "game/levels/PersistentController.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;

namespace blockbox {

void AnimatedCreature::Activate(int modelSlot) {
    slot = modelSlot;
    Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    GameObject* entry = parent ? parent->gameObjectPtr() : gameObjectPtr();
    entry->SetActive(true);
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AnimatedCreature on " + gameObjectPtr()->name +
                          " is not active; model " + std::to_string(modelSlot) + " is not built");
        return;
    }
    StartCoroutine(ActivationRoutine());
}

Coroutine AnimatedCreature::ActivationRoutine() {
    co_yield WaitForFixedUpdate();
    BuildSkinnedModel();
}

void AnimatedCreature::BuildSkinnedModel() {
    SetAnimatorBool(MakerNames::creatureRebuildBool, true);
    SetAnimatorBool(MakerNames::creatureSkinnedBool, false);
    SetAnimatorBool(MakerNames::creatureRebuildBool, false);

    Ref<GameObject> model = body ? body : gameObject();
    if (Ref<PersistentController> controller = PersistentController::instance) {
        auto& parts = controller->creatureParts;
        if (std::find(parts.begin(), parts.end(), model) == parts.end()) {
            parts.push_back(model);
        }
    } else {
        Debug::LogWarning("AnimatedCreature on " + gameObjectPtr()->name +
                          ": no persistent controller keeps the model");
    }
    ++buildCount;

    SetAnimatorBool(MakerNames::creatureSkinnedBool, true);
    SetAnimatorBool(MakerNames::creatureRebuildBool, false);
}

void AnimatedCreature::SetAnimatorBool(const char* name, bool value) {
    if (animator) {
        animator->SetBool(name, value);
    }
}

}  // namespace blockbox
