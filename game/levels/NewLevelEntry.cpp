/*
 * Handles a click on the first entry: it marks the load, prepares the settings for slot 1 and
 * leaves the rest to CaptureAndLoad.
 */
#include "game/levels/NewLevelEntry.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/levels/LevelStoreLinks.h"

namespace blockbox {

using K = SettingsKeys;

void NewLevelEntry::OnClick() {
    MakerBridge::GuideHide();
    if (LevelStoreLinks::Get().markLoading) {
        LevelStoreLinks::Get().markLoading();
    }
    RememberScroll();
    // The slot and both flags are set before CaptureAndLoad, so they are in place when loading
    // begins.
    SettingsKeys::importOnStart = false;
    engine::PlayerPrefs::SetInt(K::currentSlotKey, 1);
    PrefsStore::SetBool(K::browserOpenedKey, false);
    if (SoundManager::instance) {
        SoundManager::instance->PlayClickSound();
    }
    CaptureAndLoad();
}

}  // namespace blockbox
