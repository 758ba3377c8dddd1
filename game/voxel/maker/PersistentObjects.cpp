#include "game/voxel/maker/PersistentObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/SoundEffects.h"
#include "game/foundation/UsageStats.h"
#include "game/levels/LevelNames.h"
#include "game/voxel/maker/MakerBridgeHandlers.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ScreenshotManager.h"

using namespace engine;

namespace blockbox {

namespace {

constexpr const char* kUsageStatsObjectName = "UsageStats";

}  // namespace

void CreatePersistentObjects(const PersistentObjectsSetup& setup) {
    InstallMakerBridge();
    SoundEffects::RegisterAll();

    if (!PersistentController::instance) {
        Ref<GameObject> object = GameObject::Create(LevelNames::persistentObjectName);
        // Inactive until its fields are set: it respawns the saved models when it wakes.
        object->SetActive(false);
        Ref<PersistentController> controller = object->AddComponent<PersistentController>();
        if (setup.configureController) {
            setup.configureController(*controller);
        }
        object->SetActive(true);
    }
    if (!UsageStats::instance) {
        GameObject::Create(kUsageStatsObjectName)->AddComponent<UsageStats>();
    }
    if (!ScreenshotManager::Instance) {
        GameObject::Create(MakerNames::screenshotManagerObjectName)
            ->AddComponent<ScreenshotManager>();
    }
    if (!FeedbackPopup::instance) {
        Ref<GameObject> object = GameObject::Create(FoundationMediaNames::feedbackPopupObjectName);
        object->AddComponent<FeedbackPopup>();
        DontDestroyOnLoad(object);
    }
}

}  // namespace blockbox
