/*
 * Handles a click on a saved level by making its slot the current one in the settings and then
 * starting the load.
 */
#include "game/levels/SavedLevelEntry.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/levels/LevelStoreLinks.h"

namespace blockbox {

using K = SettingsKeys;

void SavedLevelEntry::Setup(int level, const engine::Ref<engine::Sprite>& sprite) {
    slot = level;
    if (picture) {
        picture->sprite = sprite;
    }
}

void SavedLevelEntry::OnClick() {
    MakerBridge::GuideHide();
    RememberScroll();
    // Clears a flag that a predefined entry's click may have left set.
    SettingsKeys::importOnStart = false;
    PrefsStore::SetBool(K::SlotKey(slot, K::slotDoneKey), true);
    if (LevelStoreLinks::Get().markLoading) {
        LevelStoreLinks::Get().markLoading();
    }
    if (SoundManager::instance) {
        SoundManager::instance->PlayClickSound();
    }
    // The slot must be stored before CaptureAndLoad, as it is the only record of which level was
    // chosen.
    engine::PlayerPrefs::SetInt(K::currentSlotKey, slot);
    PrefsStore::SetBool(K::browserOpenedKey, false);
    CaptureAndLoad();
}

}  // namespace blockbox
