/*
 * Forwards calls to a replaceable table of handlers, so callers need not know who does the work.
 * Install fills the table, Clear empties it, and each forwarding method looks up its handler at
 * the time of the call. Where a handler is absent, most methods log a warning and do nothing or
 * return a null or false result.
 */
#include "game/foundation/MakerBridge.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

namespace {

MakerBridge::Handlers& Current() {
    // Built on first use, so Install also works during the start-up of other static objects.
    static MakerBridge::Handlers handlers;
    return handlers;
}

// Returns its own argument, so a caller can warn and branch in one condition.
bool Missing(bool absent, const char* call) {
    if (absent) {
        engine::Debug::LogWarning(std::string("MakerBridge: nothing handles ") + call +
                                  " (the voxel maker's handlers are not installed)");
    }
    return absent;
}

}  // namespace

void MakerBridge::Install(Handlers handlers) {
    // Replaces the whole table: a handler left empty in the new set is gone even if the previous
    // set had it.
    Current() = std::move(handlers);
}

void MakerBridge::Clear() {
    Current() = Handlers{};
}

bool MakerBridge::installed() {
    // One handler stands for the whole set, so a table installed without startCaptureShot counts
    // as not installed.
    return static_cast<bool>(Current().startCaptureShot);
}

void MakerBridge::StartCaptureShot(int alsoSecond) {
    if (!Missing(!Current().startCaptureShot, "StartCaptureShot")) {
        Current().startCaptureShot(alsoSecond);
    }
}

void MakerBridge::StartCaptureThirdShot() {
    if (!Missing(!Current().startCaptureThirdShot, "StartCaptureThirdShot")) {
        Current().startCaptureThirdShot();
    }
}

engine::Ref<engine::Texture2D> MakerBridge::Shot(int index) {
    if (Missing(!Current().shot, "Shot")) {
        // Callers must expect null here, as there is no handler to supply a texture.
        return nullptr;
    }
    return Current().shot(index);
}

void MakerBridge::GuideSay(const std::string& message, const std::string& controllerName, float x,
                           float y, float z) {
    if (!Missing(!Current().guideSay, "GuideSay")) {
        Current().guideSay(message, controllerName, x, y, z);
    }
}

void MakerBridge::GuideShowIdle(const std::string& message) {
    if (!Missing(!Current().guideShowIdle, "GuideShowIdle")) {
        Current().guideShowIdle(message);
    }
}

void MakerBridge::GuideHide() {
    if (!Missing(!Current().guideHide, "GuideHide")) {
        Current().guideHide();
    }
}

void MakerBridge::OpenGallery() {
    if (!Missing(!Current().openGallery, "OpenGallery")) {
        Current().openGallery();
    }
}

bool MakerBridge::ActivateCreature(const engine::Ref<engine::GameObject>& entry, int slot) {
    if (Missing(!Current().activateCreature, "ActivateCreature")) {
        return false;
    }
    return Current().activateCreature(entry, slot);
}

bool MakerBridge::SavedModelStored(const engine::Ref<engine::GameObject>& entry, int slot) {
    // Without a handler the answer is true, with no warning, unlike the other queries. The order
    // matters: the test on the left keeps an empty handler from being called.
    return !Current().savedModelStored || Current().savedModelStored(entry, slot);
}

bool MakerBridge::BuildCreature(const engine::Ref<engine::Component>& creature) {
    if (Missing(!Current().buildCreature, "BuildCreature")) {
        return false;
    }
    return Current().buildCreature(creature);
}

}  // namespace blockbox
