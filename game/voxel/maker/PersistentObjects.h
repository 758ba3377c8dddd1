#pragma once
// The objects that outlive every scene: the persistent controller, the usage statistics,
// the screenshot manager and the feedback pop-up. The app calls CreatePersistentObjects
// once at start-up, before the first scene loads; calling it again makes nothing new.
#include <functional>

#include "game/levels/PersistentController.h"

namespace blockbox {

struct PersistentObjectsSetup {
    // Fills the controller's scene-set fields (piece prefabs and meshes, the creature
    // entry prefab, saved creatures) before it wakes and respawns the saved models.
    std::function<void(PersistentController&)> configureController;
};

void CreatePersistentObjects(const PersistentObjectsSetup& setup = {});

}  // namespace blockbox
