/*
 * Fills a table of callbacks and hands it to MakerBridge, so that code which knows just the bridge
 * can reach the voxel maker's objects. Screenshot and guide calls look up the current Instance
 * when they run, not at installation, so the table stays usable as those objects come and go.
 * Without an instance they log a warning and do nothing more, or give a null picture. Creature
 * calls work on the object passed in and answer with a bool.
 */
#include "game/voxel/maker/MakerBridgeHandlers.h"

#include "engine/core/Debug.h"
#include "game/foundation/MakerBridge.h"
#include "game/voxel/maker/AnimatedCreature.h"
#include "game/voxel/maker/CreationsGallery.h"
#include "game/voxel/maker/GuideCharacter.h"
#include "game/voxel/maker/ScreenshotManager.h"

using namespace engine;

namespace blockbox {

namespace {

// The live screenshot manager, or null with a warning naming the call.
ScreenshotManager* Screenshots(const char* call) {
    if (!ScreenshotManager::Instance) {
        Debug::LogWarning(std::string("MakerBridge: no screenshot manager for ") + call);
        return nullptr;
    }
    return ScreenshotManager::Instance.get();
}

// The raw pointer is for use within the one call that asked for it; a fresh lookup finds a later
// scene's guide.
GuideCharacter* Guide(const char* call) {
    if (!GuideCharacter::Instance) {
        Debug::LogWarning(std::string("MakerBridge: no guide character in this scene for ") + call);
        return nullptr;
    }
    return GuideCharacter::Instance.get();
}

// A null entry gives a null creature, so callers need a single check for both cases.
Ref<AnimatedCreature> CreatureIn(const Ref<GameObject>& entry) {
    return entry ? entry->GetComponentInChildren<AnimatedCreature>(true) : nullptr;
}

}  // namespace

void InstallMakerBridge() {
    MakerBridge::Handlers handlers;
    handlers.startCaptureShot = [](int alsoSecond) {
        if (auto* manager = Screenshots("StartCaptureShot")) {
            manager->StartCaptureShot(alsoSecond);
        }
    };
    handlers.startCaptureThirdShot = [] {
        if (auto* manager = Screenshots("StartCaptureThirdShot")) {
            manager->StartCaptureThirdShot();
        }
    };
    handlers.shot = [](int index) -> Ref<Texture2D> {
        auto* manager = Screenshots("Shot");
        return manager ? manager->Shot(index) : nullptr;
    };
    handlers.guideSay = [](const std::string& message, const std::string& controllerName, float x,
                           float y, float z) {
        if (auto* guide = Guide("Say")) {
            guide->Say(message, controllerName, x, y, z);
        }
    };
    handlers.guideShowIdle = [](const std::string& message) {
        if (auto* guide = Guide("ShowIdle")) {
            guide->ShowIdle(message);
        }
    };
    handlers.guideHide = [] {
        if (auto* guide = Guide("Hide")) {
            guide->Hide();
        }
    };
    handlers.openGallery = [] { CreationsGallery::OpenGallery(); };
    // True means that a creature was found and Activate was called, not that the slot held a
    // model.
    handlers.activateCreature = [](const Ref<GameObject>& entry, int slot) {
        Ref<AnimatedCreature> creature = CreatureIn(entry);
        if (!creature) {
            return false;
        }
        creature->Activate(slot);
        return true;
    };
    // False comes from one case: a creature with a modelRoot but no saved model in the slot.
    handlers.savedModelStored = [](const Ref<GameObject>& entry, int slot) {
        Ref<AnimatedCreature> creature = CreatureIn(entry);
        // An entry without a creature is left to the activation, which reports it; a
        // creature without a model to load into cannot tell.
        return !creature || !creature->modelRoot || creature->HasSavedModel(slot);
    };
    // Tests the given component itself without searching children, so a component of another type
    // gives false.
    handlers.buildCreature = [](const Ref<Component>& component) {
        Ref<AnimatedCreature> creature = component.As<AnimatedCreature>();
        if (!creature) {
            return false;
        }
        creature->BuildSkinnedModel();
        return true;
    };
    MakerBridge::Install(std::move(handlers));
}

}  // namespace blockbox
