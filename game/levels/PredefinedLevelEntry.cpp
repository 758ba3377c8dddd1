/*
 * Handles a click on a predefined level by leaving its name and the import flag in the shared
 * settings, then starting the load.
 */
#include "game/levels/PredefinedLevelEntry.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelStoreLinks.h"

namespace blockbox {

using K = SettingsKeys;

void PredefinedLevelEntry::Setup(const std::string& name,
                                 const engine::Ref<engine::Sprite>& sprite) {
    levelName = name;
    if (picture) {
        picture->sprite = sprite;
    }
}

void PredefinedLevelEntry::OnClick() {
    MakerBridge::GuideHide();
    RememberScroll();
    // The hook may be unset, so it is tested before the call.
    if (LevelStoreLinks::Get().markLoading) {
        LevelStoreLinks::Get().markLoading();
    }
    // The name and the flags must be in place before CaptureAndLoad starts the change.
    engine::PlayerPrefs::SetString(K::predefinedNameKey, levelName);
    SettingsKeys::importOnStart = true;
    PrefsStore::SetBool(K::browserOpenedKey, false);
    CaptureAndLoad();
}

}  // namespace blockbox
