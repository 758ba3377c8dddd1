/*
 * Registers the bridge and the sounds on each call, then tests the static instance of four
 * singletons and builds an object only where that is null, so repeated calls add no duplicates.
 * The persistent controller is the one with a set-up: it is created inactive, configured, given an
 * entry prefab and only then activated. A prefab default has to be in place before the call that
 * creates the controller, since later calls skip that block.
 */
#include "game/voxel/maker/PersistentObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/SoundEffects.h"
#include "game/foundation/UsageStats.h"
#include "game/levels/LevelNames.h"
#include "game/voxel/maker/AnimatedCreature.h"
#include "game/voxel/maker/MakerBridgeHandlers.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ScreenshotManager.h"

using namespace engine;

namespace blockbox {

namespace {

// The holder of one respawned creature: an entry that Activate brings up, with the
// creature on a child.
Ref<Prefab> CreatureEntryPrefab() {
    static Ref<Prefab> prefab = New<Prefab>(MakerNames::creatureEntryName, [] {
        Ref<GameObject> entry = GameObject::Create(MakerNames::creatureEntryName);
        entry->SetActive(false);
        Ref<GameObject> creature = GameObject::Create(MakerNames::creatureObjectName);
        creature->transform()->SetParent(entry->transform(), false);
        creature->AddComponent<AnimatedCreature>();
        return entry;
    });
    return prefab;
}

// Starts null and returns a reference, so the setter can assign through it; being a local static,
// it is constructed on first use and may be set at any point in start-up.
Ref<Prefab>& DefaultEntry() {
    static Ref<Prefab> prefab;
    return prefab;
}

}  // namespace

void SetDefaultCreatureEntry(const Ref<Prefab>& prefab) {
    DefaultEntry() = prefab;
}

void CreatePersistentObjects(const PersistentObjectsSetup& setup) {
    InstallMakerBridge();
    SoundEffects::RegisterAll();

    // When a controller already exists, the whole set-up passed in is ignored.
    if (!PersistentController::instance) {
        Ref<GameObject> object = GameObject::Create(LevelNames::persistentObjectName);
        // Inactive until its fields are set: it respawns the saved models when it wakes.
        object->SetActive(false);
        Ref<PersistentController> controller = object->AddComponent<PersistentController>();
        if (setup.configureController) {
            setup.configureController(*controller);
        }
        if (!controller->entryPrefab) {
            // The set-up's own prefab wins, then the stored default, then the plain holder.
            controller->entryPrefab = DefaultEntry() ? DefaultEntry() : CreatureEntryPrefab();
        }
        object->SetActive(true);
    }
    if (!UsageStats::instance) {
        Ref<GameObject> object = GameObject::Create(FoundationNames::usageStatsObjectName);
        object->tag = FoundationNames::statisticsTag;
        object->AddComponent<UsageStats>();
    }
    if (!ScreenshotManager::Instance) {
        GameObject::Create(MakerNames::screenshotManagerObjectName)
            ->AddComponent<ScreenshotManager>();
    }
    if (!FeedbackPopup::instance) {
        Ref<GameObject> object = GameObject::Create(FoundationMediaNames::feedbackPopupObjectName);
        object->AddComponent<FeedbackPopup>();
        // Marked here, whereas ScreenshotManager marks its own object in Awake.
        DontDestroyOnLoad(object);
    }
}

}  // namespace blockbox
