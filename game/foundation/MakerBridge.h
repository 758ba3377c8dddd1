#pragma once
// What the foundation and the level screens call of the voxel maker (screenshots, the
// guide character, the creations gallery, the animated creatures). The maker builds on
// these libraries, so they cannot name its classes; it installs handlers here instead
// (blockbox::InstallMakerBridge in game/voxel/maker, run by CreatePersistentObjects).
// A call without a handler is logged as a warning and does nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture2D;
}

namespace blockbox {

class MakerBridge {
public:
    MakerBridge() = delete;

    struct Handlers {
        // ScreenshotManager: capture at the end of this frame.
        std::function<void(int alsoSecond)> startCaptureShot;
        std::function<void()> startCaptureThirdShot;
        // ScreenshotManager's shot 0..3 (null when there is none).
        std::function<engine::Ref<engine::Texture2D>(int index)> shot;
        // GuideCharacter of the current scene.
        std::function<void(const std::string& message, const std::string& controllerName, float x,
                           float y, float z)>
            guideSay;
        std::function<void(const std::string& message)> guideShowIdle;
        std::function<void()> guideHide;
        // CreationsGallery: opens the gallery scene.
        std::function<void()> openGallery;
        // AnimatedCreature: activates the creature found under `entry` for a saved model
        // slot; false when `entry` holds no creature.
        std::function<bool(const engine::Ref<engine::GameObject>& entry, int slot)>
            activateCreature;
        // AnimatedCreature: false when `entry` holds a creature with a model and no part of
        // model `slot` is stored for it.
        std::function<bool(const engine::Ref<engine::GameObject>& entry, int slot)>
            savedModelStored;
        // AnimatedCreature: rebuilds the creature's skinned model; false when `creature`
        // is not a live creature.
        std::function<bool(const engine::Ref<engine::Component>& creature)> buildCreature;
    };

    static void Install(Handlers handlers);
    // Back to no handlers (tests).
    static void Clear();
    static bool installed();

    static void StartCaptureShot(int alsoSecond);
    static void StartCaptureThirdShot();
    static engine::Ref<engine::Texture2D> Shot(int index);
    static void GuideSay(const std::string& message, const std::string& controllerName, float x,
                         float y, float z);
    static void GuideShowIdle(const std::string& message);
    static void GuideHide();
    static void OpenGallery();
    static bool ActivateCreature(const engine::Ref<engine::GameObject>& entry, int slot);
    // Without a handler every counted model is taken as stored.
    static bool SavedModelStored(const engine::Ref<engine::GameObject>& entry, int slot);
    static bool BuildCreature(const engine::Ref<engine::Component>& creature);
};

}  // namespace blockbox
