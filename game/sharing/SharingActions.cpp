/*
 * Gives button handlers and scripts a plain call for each sharing action, with a bool telling
 * whether it was started. The save goes through the saver's static instance, while the other
 * actions look their component up by tag on each call and keep no state here. True means only that
 * the work was set going, since a share or a replay carries on after the call.
 */
#include "game/sharing/SharingActions.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/sharing/BuildReplay.h"
#include "game/sharing/CreationSaver.h"
#include "game/sharing/CreationUploader.h"
#include "game/sharing/RecordButton.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

namespace {

// A missing object and an object without the component both end as null with the same warning, so
// callers need only one test.
template <class T>
engine::Ref<T> OnTagged(const char* tag) {
    auto holder = engine::GameObject::FindWithTag(tag);
    auto component = holder ? holder->GetComponent<T>() : nullptr;
    if (!component) {
        engine::Debug::LogWarning(std::string("SharingActions: nothing tagged ") + tag);
    }
    return component;
}

}  // namespace

bool SharingActions::SaveCreation() {
    if (!CreationSaver::instance) {
        engine::Debug::LogWarning("SharingActions: no creation saver");
        return false;
    }
    CreationSaver::instance->Save();
    return true;
}

bool SharingActions::ShareCreation() {
    auto uploader = OnTagged<CreationUploader>(SharingNames::uploaderTag);
    if (!uploader) {
        return false;
    }
    engine::Ref<CreationUploader> self = uploader;
    // The receiver is in place before Share runs, so the capture finds it however soon it arrives.
    // It replaces any receiver set earlier.
    uploader->thumbnailReceiver = [self](const engine::Ref<engine::Texture2D>&) {
        if (self) {
            self->Send();
        }
    };
    uploader->Share();
    return true;
}

bool SharingActions::RecordReplay() {
    auto button = OnTagged<RecordButton>(SharingNames::recordButtonTag);
    if (!button) {
        return false;
    }
    // The busy flag goes up before the gate appears, so code that the gate triggers already sees
    // it set.
    button->recorderBusy = true;
    button->ShowGate();
    return true;
}

bool SharingActions::PlayReplay() {
    auto replay = OnTagged<BuildReplay>(SharingNames::replayTag);
    // A replay that is already running also returns false, but without a log line.
    if (!replay || replay->replaying) {
        return false;
    }
    // The flag and the stored block lock are set before Begin, so whatever Begin starts finds both
    // in force, and a second call is turned away.
    replay->replaying = true;
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, true);
    replay->Begin();
    return true;
}

}  // namespace blockbox
