/*
 * Removes a user slot in two stages: first the settings keys, committed by one Save, then the
 * thumbnail files and the cached picture. The order matters, because a failed Save returns before
 * a file is touched.
 */
#include "game/levels/LevelSlotEraser.h"

#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelBrowser.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelThumbnailCache.h"

namespace blockbox {

using engine::PlayerPrefs;
using K = SettingsKeys;

namespace {

// The columns, count, scalars, done flag and play count of a slot. A new per-slot key belongs here
// too, or it would survive an erase and pass to the next level saved in that slot.
constexpr const char* recordSuffixes[] = {
    K::slotVector3AKey,     K::slotVector3BKey, K::slotIntBKey,       K::slotPositionsKey,
    K::slotRotationsKey,    K::slotVector2Key,  K::slotKindsKey,      K::slotIntAKey,
    K::slotCountKey,        K::slotInfoKey,     K::slotCameraSizeKey, K::slotControllerValueKey,
    K::slotMarkerHeightKey, K::slotDoneKey,     K::slotPlayCountKey};

}  // namespace

bool LevelSlotEraser::Erase(int slot) {
    // Starter levels and the special slots below them are not the player's to delete.
    if (slot <= BrowserNames::lastBadgelessSlot) {
        engine::Debug::LogError("LevelSlotEraser: slot " + std::to_string(slot) +
                                " is not a saved creation");
        return false;
    }
    // Stored as false, not deleted with the rest; LevelStore::Save looks for this flag when it
    // searches for a free slot to refill.
    PrefsStore::SetBool(K::SlotKey(slot, K::slotUsedKey), false);
    for (const char* suffix : recordSuffixes) {
        PlayerPrefs::DeleteKey(K::SlotKey(slot, suffix));
    }
    PlayerPrefs::DeleteKey(K::SlotKey(slot, LevelNames::thumbnailSuffix));
    if (!PlayerPrefs::Save()) {
        engine::Debug::LogError("LevelSlotEraser: slot " + std::to_string(slot) +
                                " could not be deleted (the settings did not save)");
        return false;
    }
    for (bool alternate : {false, true}) {
        // The error_code overload does not throw, and a thumbnail that does not exist is no error,
        // so the loop goes on to the other path.
        std::error_code error;
        std::filesystem::remove(LevelBrowser::ThumbnailPath(slot, alternate), error);
    }
    LevelThumbnailCache::Remove(slot);
    return true;
}

}  // namespace blockbox
