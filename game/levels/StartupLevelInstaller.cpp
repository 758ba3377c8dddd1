/*
 * Runs the start screen as a coroutine: Start launches InstallRoutine, which shows one picture at
 * half scale and the other at full scale, calls InstallLevels and loads the menu scene.
 * InstallLevels feeds each text through InstallJsonLevel into its slot and finishes with
 * WriteClosingSettings, which also saves the preferences. The play button takes a separate path
 * through OpenFirstSlot. Slot flags and settings are left in PlayerPrefs and PrefsStore for the
 * scenes that follow, so they are written before a scene loads.
 */
#include "game/levels/StartupLevelInstaller.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelJson.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStoreLinks.h"

namespace blockbox {
namespace {

using K = SettingsKeys;
using engine::PlayerPrefs;

const auto& Key = LevelRecord::Key;

// Text set by the scene wins over the resource; a missing resource gives an empty string rather
// than a failure here.
std::string TextOr(const std::string& set, const char* resource) {
    if (!set.empty()) {
        return set;
    }
    auto asset = engine::Resources::Load<engine::TextAsset>(resource);
    return asset ? asset->text() : std::string();
}

}  // namespace

void StartupLevelInstaller::Start() {
    StartCoroutine(InstallRoutine());
}

engine::Coroutine StartupLevelInstaller::InstallRoutine() {
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    // The height scale follows the screen's shape: at 1920 by 1080 the aspect is about 1.78 and
    // the scale becomes 0.5 by 0.89. The max keeps a zero height from dividing by zero.
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    own.SetLocalScale({0.5f, 0.5f * aspect, 1.0f});
    co_yield engine::WaitForSeconds(pictureSeconds);
    if (auto picture = gameObjectPtr()->GetComponent<engine::GUITexture>()) {
        picture->texture = secondPicture;
    }
    own.SetLocalScale({1.0f, 1.0f, 1.0f});
    co_yield engine::WaitForSeconds(pictureSeconds);
    InstallLevels();
    if (menuSceneName.empty()) {
        engine::Debug::LogWarning("StartupLevelInstaller: no menu scene to go on to");
        co_return;
    }
    engine::SceneManager::LoadScene(menuSceneName);
}

bool StartupLevelInstaller::InstallJsonLevel(int slot, const std::string& text, int infoValue) {
    LevelRecord record;
    try {
        record = LevelJson::Read(text);
    } catch (const std::exception& e) {
        engine::Debug::LogError("StartupLevelInstaller: the level for slot " +
                                std::to_string(slot) + " is skipped: " + e.what());
        return false;
    }
    // The caller's value replaces whatever the JSON held, so it has to be set before WriteLevel
    // stores the record.
    record.infoValue = infoValue;
    record.WriteLevel(slot);
    // A play count of exactly 1 keeps the done flag: the round was finished once.
    if (!PrefsStore::GetBool(Key(slot, K::slotPlayCountKey))) {
        PrefsStore::SetBool(Key(slot, K::slotDoneKey), false);
    }
    PrefsStore::SetBool(Key(slot, K::slotUsedKey), true);
    PrefsStore::SetBool(K::browserOpenedKey, true);
    // Gives a new slot an explicit 0 and lifts a negative count to 0, while a positive count
    // survives a reinstall.
    if (PlayerPrefs::GetInt(Key(slot, K::slotPlayCountKey), 0) <= 0) {
        PlayerPrefs::SetInt(Key(slot, K::slotPlayCountKey), 0);
    }
    return true;
}

void StartupLevelInstaller::InstallLevels() {
    // passIndex is both the slot number and the progress: it goes 0, 1, then 2 and stays there, so
    // a second call on this object installs nothing and only rewrites the closing settings.
    while (passIndex == 0 || passIndex == 1) {
        const int slot = passIndex;
        const std::string text = passIndex == 0
                                     ? TextOr(tutorialLevelText, LevelNames::tutorialLevelPath)
                                     : TextOr(firstLevelText, LevelNames::firstLevelPath);
        InstallJsonLevel(slot, text, infoValue);
        passIndex += 1;
    }
    WriteClosingSettings();
}

void StartupLevelInstaller::WriteClosingSettings() {
    const int last = PlayerPrefs::GetInt(K::lastSlotKey, 0);
    // Clamps to 1 through ringSize: 0 becomes 1, 20 stays 20 and 60 becomes 48.
    const int kept = last <= 1 ? 1 : last > ringSize ? ringSize : last;
    PlayerPrefs::SetInt(K::lastSlotKey, kept);
    PlayerPrefs::SetInt(K::ringSizeKey, ringSize);
    // Once saves wrap round, the counter marks the oldest creation; starting it over would
    // make the next saves overwrite the newest ones.
    if (kept < ringSize) {
        PlayerPrefs::SetInt(K::ringCounterKey, ringCounterStart);
    }
    if (!PrefsStore::GetBool(K::fullPaletteKey)) {
        PrefsStore::SetBool(K::fullPaletteKey, true);
    }
    PrefsStore::SetBool(K::openPanelOnceKey, true);
    PlayerPrefs::Save();
}

void StartupLevelInstaller::OpenFirstSlot() {
    if (LevelStoreLinks::Get().markLoading) {
        LevelStoreLinks::Get().markLoading();
    }
    // Has to be stored before LoadScene, because the editor picks its slot from this setting.
    PlayerPrefs::SetInt(K::currentSlotKey, 1);
    PrefsStore::SetBool(K::browserOpenedKey, false);
    MakerBridge::StartCaptureShot(1);
    if (FeedbackPopup::instance && playButton) {
        FeedbackPopup::instance->returnPoint = playButton->position();
    }
    if (editorSceneName.empty()) {
        engine::Debug::LogWarning("StartupLevelInstaller: no editor scene to open");
        return;
    }
    engine::SceneManager::LoadScene(editorSceneName);
}

}  // namespace blockbox
