// The first-run installer. Sections: the defaults; the nine passes; the slot-8 migration.
#include "game/levels/PredefinedLevelInstaller.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/NumberText.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/PieceRecord.h"
#include "game/levels/StarterLevelText.h"

namespace blockbox {
namespace {

using K = SettingsKeys;
using L = LevelNames;
using engine::PlayerPrefs;

const auto& Key = LevelRecord::Key;

// A text set by the scene wins over the resource. `asset` counts from 1, so asset 1 reads element
// 0. A missing resource throws, which the pass loop catches, so only that pass is lost.
std::string StarterText(const PredefinedLevelInstaller& installer, int asset) {
    const std::string& set = installer.starterTexts[static_cast<std::size_t>(asset - 1)];
    if (!set.empty()) {
        return set;
    }
    auto loaded =
        engine::Resources::Load<engine::TextAsset>(L::starterLevelFolder + std::to_string(asset));
    if (!loaded) {
        throw LevelDataError("no starter level " + std::to_string(asset));
    }
    return loaded->text();
}

// Both ends of the thumbnail move in MigrateSlot8 take their path from here, so the naming stays
// the same.
std::filesystem::path ThumbnailFile(int slot) {
    return engine::Application::persistentDataPath() + L::creationsFolder +
           L::thumbnailFileSeparator + engine::NumberText::Format(slot) +
           FoundationMediaNames::thumbnailExtension;
}

}  // namespace

// ---- the defaults ----

void PredefinedLevelInstaller::Start() {
    InstallDefaults();
}

void PredefinedLevelInstaller::InstallDefaults() {
    // Later starts leave here, so settings changed since the first run are not overwritten.
    if (PrefsStore::GetBool(L::defaultsInstalledKey)) {
        return;
    }
    PrefsStore::SetBool(L::galleryOpenKey, true);
    PlayerPrefs::SetString(L::userIdKey, L::defaultUserId);
    PlayerPrefs::SetString(L::userInfoKeyA, L::defaultUserInfoA);
    PlayerPrefs::SetString(L::userInfoKeyB, L::defaultUserInfoB);
    PlayerPrefs::SetString(L::userInfoKeyC, L::defaultUserInfoC);
    InstallPredefinedLevels();
    // Written once the passes have run, so a run stopped during them installs again.
    PrefsStore::SetBool(L::defaultsInstalledKey, true);
    PlayerPrefs::Save();
}

// ---- the nine passes ----

int PredefinedLevelInstaller::SlotOfPass(int pass) {
    // Passes 1 to 8 fill the slot of the same number; pass 9 fills the spare slot.
    return pass <= 8 ? pass : LevelRecord::SpareInstallSlot;
}

int PredefinedLevelInstaller::AssetOfPass(int pass) {
    // Passes 1 to 7 use their own text, pass 8 uses text 7 again and pass 9 uses text 1.
    return pass <= starterCount ? pass : pass == 8 ? starterCount : 1;
}

bool PredefinedLevelInstaller::InstallPredefinedLevels() {
    bool allRead = true;
    for (int pass = 1; pass <= 9; ++pass) {
        slot = SlotOfPass(pass);
        // Cleared before reading, so a text that throws cannot leave the previous pass's pieces in
        // the record.
        record.Clear();
        try {
            record = StarterLevelText::Read(StarterText(*this, AssetOfPass(pass)));
        } catch (const std::exception& e) {
            engine::Debug::LogError("PredefinedLevelInstaller: starter level " +
                                    std::to_string(AssetOfPass(pass)) + " for slot " +
                                    std::to_string(slot) + " is skipped: " + e.what());
            // Only the return value reports the skipped text; InstallDefaults ignores it and still
            // marks the defaults as installed.
            allRead = false;
            continue;
        }
        count = record.count;
        // The migration has to run before WriteLevel puts the starter level into slot 8. If the
        // text of pass 8 does not read, this point is not reached and the older level stays where
        // it is.
        if (pass == 8 && !MigrateSlot8()) {
            // The older level found no slot: it stays in slot 8 rather than being lost.
            continue;
        }
        record.WriteLevel(slot);
        PrefsStore::SetBool(Key(slot, K::slotDoneKey), false);
        PrefsStore::SetBool(Key(slot, K::slotUsedKey), true);
        PrefsStore::SetBool(K::browserOpenedKey, true);
        PlayerPrefs::SetInt(Key(slot, K::slotPlayCountKey), 0);

        const int last = PlayerPrefs::GetInt(K::lastSlotKey, 0);
        // Keeps the last slot within 8 to 48: 0 becomes 8, 12 stays 12 and 60 becomes 48. It is
        // read after the migration, so a last slot raised to 9 there is kept.
        PlayerPrefs::SetInt(K::lastSlotKey, last <= 7 ? 8 : last > ringSize ? ringSize : last);
        PlayerPrefs::SetInt(K::ringSizeKey, ringSize);
        PlayerPrefs::SetInt(K::ringCounterKey, ringCounterStart);
        PlayerPrefs::SetInt(L::pageCountKey, 1);
        PlayerPrefs::SetInt(L::stripTileCountKey, 1);
        PlayerPrefs::SetInt(L::browserPageKey, 1);
        PlayerPrefs::SetString(L::serverAddressKey, L::noServerValue);
        PrefsStore::SetBool(L::pageFullKey, false);
        if (!PrefsStore::GetBool(K::fullPaletteKey)) {
            PrefsStore::SetBool(K::fullPaletteKey, true);
        }
        PrefsStore::SetBool(K::openPanelOnceKey, true);
        PrefsStore::SetBool(K::lockBlockKey, false);
        // Saving in each pass keeps the finished levels if a later pass is interrupted.
        PlayerPrefs::Save();
    }
    return allRead;
}

// ---- the slot-8 migration ----

bool PredefinedLevelInstaller::MigrateSlot8() {
    const std::string from = L::slot8Prefix;
    const std::string legacy = L::legacyPrefix;
    // Without a count in slot 8 and a legacy count of at least 1 there is nothing to move, and
    // slot 8 may be filled.
    if (!PlayerPrefs::HasKey(from + K::slotCountKey) ||
        PlayerPrefs::GetInt(legacy + K::slotCountKey, 0) < 1) {
        return true;
    }
    int target = PlayerPrefs::GetInt(K::lastSlotKey, 0) + 1;
    // Slots 1 to 8 belong to the starter levels. If the earlier passes were all skipped, the last
    // slot may still be low: 3 gives 4, which becomes 9.
    if (target <= 8) {
        target = 9;
    }
    if (target > ringSize) {
        // Past the ring the level would be out of every browser's reach: take a free slot.
        target = 0;
        // Starts at 9 to pass over the starter slots. The target stays 0 when every slot up to 48
        // is in use.
        for (int i = 9; i <= ringSize; ++i) {
            if (!PrefsStore::GetBool(Key(i, K::slotUsedKey))) {
                target = i;
                break;
            }
        }
        if (target == 0) {
            engine::Debug::LogWarning(
                "PredefinedLevelInstaller: no free slot for the older level of slot 8; it stays");
            return false;
        }
    }
    // The columns are copied as stored text, without parsing. The keys of slot 8 are not removed
    // here.
    for (const char* suffix :
         {K::slotVector3AKey, K::slotVector3BKey, K::slotIntBKey, K::slotPositionsKey,
          K::slotRotationsKey, K::slotVector2Key, K::slotKindsKey, K::slotIntAKey}) {
        PlayerPrefs::SetString(Key(target, suffix), PlayerPrefs::GetString(from + suffix));
    }
    PlayerPrefs::SetInt(Key(target, K::slotCountKey), PlayerPrefs::GetInt(from + K::slotCountKey));
    PlayerPrefs::SetInt(Key(target, K::slotInfoKey), PlayerPrefs::GetInt(from + K::slotInfoKey));
    PlayerPrefs::SetFloat(Key(target, K::slotCameraSizeKey),
                          PlayerPrefs::GetFloat(from + K::slotCameraSizeKey));
    PlayerPrefs::SetFloat(Key(target, K::slotControllerValueKey),
                          PlayerPrefs::GetFloat(legacy + K::slotControllerValueKey));
    PlayerPrefs::SetFloat(Key(target, K::slotMarkerHeightKey),
                          PlayerPrefs::GetFloat(from + K::slotMarkerHeightKey));
    PlayerPrefs::SetInt(Key(target, K::slotDoneKey), PlayerPrefs::GetInt(from + K::slotDoneKey));
    PlayerPrefs::SetInt(Key(target, K::slotPlayCountKey),
                        PlayerPrefs::GetInt(from + K::slotPlayCountKey));
    // It holds a level, so no save may take it as free.
    PrefsStore::SetBool(Key(target, K::slotUsedKey), true);

    // The error_code overloads report a failure without throwing. A thumbnail that cannot be moved
    // costs only a warning, since the level itself is already copied.
    std::error_code error;
    const std::filesystem::path thumbnail = ThumbnailFile(8);
    if (std::filesystem::exists(thumbnail, error)) {
        std::filesystem::rename(thumbnail, ThumbnailFile(target), error);
        if (error) {
            engine::Debug::LogWarning(
                "PredefinedLevelInstaller: the thumbnail of slot 8 was not "
                "moved: " +
                error.message());
        }
    }
    // The last slot is only ever raised. With a last slot of 8 the target 9 becomes the new one;
    // with 48 and a free slot 20 it stays 48.
    if (target > PlayerPrefs::GetInt(K::lastSlotKey, 0)) {
        PlayerPrefs::SetInt(K::lastSlotKey, target);
    }
    return true;
}

}  // namespace blockbox
