/*
 * Starts the editor scene, storing the slot in PlayerPrefs before the load because that setting is
 * how the new scene learns it; the markLoading hook may be unset and otherwise also runs first.
 */
#include "game/levels/SlotOpener.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelStoreLinks.h"

namespace blockbox {

void SlotOpener::Open(int slot, bool markLoading) {
    engine::PlayerPrefs::SetInt(SettingsKeys::currentSlotKey, slot);
    LoadEditor(markLoading);
}

void SlotOpener::LoadEditor(bool markLoading) {
    if (markLoading && LevelStoreLinks::Get().markLoading) {
        LevelStoreLinks::Get().markLoading();
    }
    engine::SceneManager::LoadScene(BrowserNames::editorSceneName);
}

}  // namespace blockbox
