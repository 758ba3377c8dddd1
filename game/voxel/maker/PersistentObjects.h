#pragma once
// The objects that outlive every scene: the persistent controller, the usage statistics,
// the screenshot manager and the feedback pop-up. The program calls CreatePersistentObjects
// whenever a scene has loaded, and a scene that needs them while it is built may call it
// first; each call makes only what is missing.
#include <functional>

#include "game/levels/PersistentController.h"

namespace blockbox {

struct PersistentObjectsSetup {
    // Fills the controller's scene-set fields (piece prefabs and meshes, the creature
    // entry prefab, saved creatures) before it wakes and respawns the saved models. An
    // entry prefab left unset is the maker's plain creature holder.
    std::function<void(PersistentController&)> configureController;
};

void CreatePersistentObjects(const PersistentObjectsSetup& setup = {});

// The entry prefab a controller gets when its set-up gives none (the program sets the
// workshop's creature entry before the first scene); null restores the plain holder.
void SetDefaultCreatureEntry(const engine::Ref<engine::Prefab>& prefab);

}  // namespace blockbox
