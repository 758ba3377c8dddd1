// The first-run installer (nine passes, the slot-8 migration) and the start screen's
// installer (slots 0 and 1 from level JSON, play counts kept, the ring counter).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelRecord.h"
#include "game/levels/LevelStoreLinks.h"
#include "game/levels/PredefinedLevelInstaller.h"
#include "game/levels/StartupLevelInstaller.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using blockbox::LevelRecord;
using blockbox::PredefinedLevelInstaller;
using blockbox::PrefsStore;
using blockbox::StartupLevelInstaller;
using K = blockbox::SettingsKeys;
using L = blockbox::LevelNames;

// A reference to the static function, used as a short name for building slot keys.
const auto& Key = LevelRecord::Key;

// Starter text n: n pieces at x = n, camera size n + 3.
std::string StarterText(int n) {
    std::string text =
        "Marker;height=25\nCamera;Controller;zoom=20\nCamera;size=" + std::to_string(n + 3) +
        "\nLevel;number=" + std::to_string(n) + "\n";
    // For n = 3 this gives three pieces at x = 3 with y = 0.5, 1.5 and 2.5, under a header with
    // size 6 and number 3. Piece count, camera size and infoValue thus each tell which text a slot
    // was filled from.
    for (int i = 0; i < n; ++i) {
        text += "Block;" + std::to_string(n) + ";" + std::to_string(i) +
                ".5;0;0.1;0.2;0;1;0;0;0;0;0;0;0;0;0;0\n";
    }
    return text;
}

class LevelInstallersTest : public ::testing::Test {
protected:
    void SetUp() override { Player::ResetWorld(); }
    // The world is reset while the settings are still open, and both steps come before dataDir is
    // destroyed with the fixture.
    void TearDown() override {
        Player::ResetWorld();
        PlayerPrefs::Close();
    }
    Ref<PredefinedLevelInstaller> Installer() {
        auto object = GameObject::Create("Installer");
        // Made inactive before the component is added, so that a test can fill in the fields and
        // call the install methods itself instead of leaving that to the component's own start.
        object->SetActive(false);
        auto installer = object->AddComponent<PredefinedLevelInstaller>();
        for (int n = 1; n <= 7; ++n) {
            // Text n sits at index n - 1, so starterTexts[2] is starter level 3.
            installer->starterTexts[static_cast<std::size_t>(n - 1)] = StarterText(n);
        }
        return installer;
    }
    static float CameraSizeOf(int slot) { return LevelRecord::Read(slot).cameraSize; }

    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

TEST_F(LevelInstallersTest, AFreshInstallFillsSlotsOneToEightAndTheSpare) {
    Installer()->InstallDefaults();
    // Slot -> starter text (camera size = text + 3).
    const std::pair<int, int> slots[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5},
                                         {6, 6}, {7, 7}, {8, 7}, {-3, 1}};
    // Nine passes share seven texts: slot 8 repeats text 7 and slot -3 repeats text 1. Slot 8 must
    // therefore hold seven pieces, camera size 10 and infoValue 7.
    for (auto [slot, text] : slots) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const LevelRecord r = LevelRecord::Read(slot);
        EXPECT_EQ(r.count, text);
        EXPECT_EQ(r.cameraSize, static_cast<float>(text + 3));
        EXPECT_EQ(r.infoValue, text);
        EXPECT_TRUE(PrefsStore::GetBool(Key(slot, K::slotUsedKey)));
        EXPECT_FALSE(PrefsStore::GetBool(Key(slot, K::slotDoneKey)));
        // Read with a default of -1, so a play count that was never written would not pass for 0.
        EXPECT_EQ(PlayerPrefs::GetInt(Key(slot, K::slotPlayCountKey), -1), 0);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(K::lastSlotKey), 8);
    EXPECT_EQ(PlayerPrefs::GetInt(K::ringSizeKey), 48);
    EXPECT_EQ(PlayerPrefs::GetInt(K::ringCounterKey), 8);
    EXPECT_TRUE(PrefsStore::GetBool(L::defaultsInstalledKey));
    EXPECT_TRUE(PrefsStore::GetBool(L::galleryOpenKey));
    EXPECT_EQ(PlayerPrefs::GetString(L::serverAddressKey), L::noServerValue);

    // Once installed, a second start changes nothing.
    PlayerPrefs::SetInt(Key(3, K::slotCountKey), 0);
    // This is a new component, so what stops the second install must be kept in the settings and
    // not in the object. A repeated install would have put the count of slot 3 back to 3.
    Installer()->InstallDefaults();
    EXPECT_EQ(PlayerPrefs::GetInt(Key(3, K::slotCountKey)), 0);
}

TEST_F(LevelInstallersTest, TheLastSlotIsKeptWithinEightToFortyEight) {
    // Below the range 0 becomes 8, inside it 30 stays, and above it 60 becomes 48, the size of the
    // ring.
    for (auto [before, after] : {std::pair{0, 8}, std::pair{30, 30}, std::pair{60, 48}}) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(K::lastSlotKey, before);
        Installer()->InstallPredefinedLevels();
        EXPECT_EQ(PlayerPrefs::GetInt(K::lastSlotKey), after) << before;
    }
}

TEST_F(LevelInstallersTest, ABadStarterTextSkipsOnlyItsLevelAndTheFlagFollowsThePasses) {
    auto installer = Installer();
    // The three good pieces come before the broken line, which has three fields instead of
    // eighteen. The level is still refused as a whole: slot 3 gets no count key, not a level of
    // three pieces.
    installer->starterTexts[2] = StarterText(3) + "Block;1;2\n";
    installer->InstallDefaults();
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(3, K::slotCountKey)));
    for (int slot : {1, 2, 4, 5, 6, 7, 8, -3}) {
        EXPECT_TRUE(PrefsStore::GetBool(Key(slot, K::slotUsedKey))) << slot;
    }
    EXPECT_TRUE(log.Contains(LogType::Error, "starter level 3"));
    // The flag records that the passes have run, not that each of them succeeded.
    EXPECT_TRUE(PrefsStore::GetBool(L::defaultsInstalledKey));
}

// lastSlot is the stored value before the install, and movedTo is the slot where the older level
// is expected afterwards.
struct MigrationCase {
    const char* name;
    int lastSlot;
    int movedTo;  // 0: not moved
};

TEST_F(LevelInstallersTest, AnOlderSlotEightLevelMovesOutWithItsThumbnail) {
    // With last slot 12 the level goes to 13. With 0 the starter slots up to 8 come first, so it
    // goes to 9. With 48 there is no room above, and the search falls back to the first slot not
    // marked used, which the setup below makes 20.
    const MigrationCase cases[] = {
        {"above the last slot", 12, 13},
        {"after the starter slots", 0, 9},
        {"ring full: first free slot", 48, 20},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the settings between cases. Thumbnail files are not settings, but each case moves
        // to a different slot, so a file left by an earlier case cannot satisfy the check of a
        // later one.
        PlayerPrefs::DeleteAll();
        // The older level: two pieces, camera size 9, round done.
        LevelRecord old;
        old.Append({1, 2, 3}, {0.5f, 0.5f}, 3, 0, {}, {}, {}, 0);
        old.Append({4, 5, 6}, {0.5f, 0.5f}, 9, 0, {}, {}, {}, 0);
        old.count = 2;
        old.cameraSize = 9.0f;
        old.WriteLevel(8);
        PrefsStore::SetBool(Key(8, K::slotDoneKey), true);
        PlayerPrefs::SetInt(std::string(L::legacyPrefix) + K::slotCountKey, 2);
        // The controller value is stored under the legacy prefix and is not set in the record
        // written to slot 8, so finding 33 in the moved level shows that it was taken from the
        // legacy key.
        PlayerPrefs::SetFloat(std::string(L::legacyPrefix) + K::slotControllerValueKey, 33.0f);
        PlayerPrefs::SetInt(K::lastSlotKey, c.lastSlot);
        // Marks slots 9 to 48 as used except 20. Slots 13 and 9 are marked too, yet the first two
        // cases still move there: a slot just above the last one is taken without regard to its
        // mark.
        for (int i = 9; i <= 48; ++i) {
            PrefsStore::SetBool(Key(i, K::slotUsedKey), i != 20);
        }
        // Where the saver writes its thumbnail files.
        const std::string dir = Application::persistentDataPath() + "/Creations";
        std::filesystem::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the installer moves it.
        std::ofstream(dir + "/8.png") << "thumb";

        Installer()->InstallPredefinedLevels();
        const LevelRecord moved = LevelRecord::Read(c.movedTo);
        EXPECT_EQ(moved.count, 2);
        EXPECT_EQ(moved.kinds, old.kinds);
        EXPECT_EQ(moved.positions, old.positions);
        EXPECT_EQ(moved.cameraSize, 9.0f);
        EXPECT_EQ(moved.controllerValue, 33.0f);
        EXPECT_TRUE(PrefsStore::GetBool(Key(c.movedTo, K::slotDoneKey)));
        EXPECT_TRUE(PrefsStore::GetBool(Key(c.movedTo, K::slotUsedKey))) << "not free for a save";
        // The thumbnail must follow its level to the new number and be gone from the old one,
        // because slot 8 is about to show a different level.
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + std::to_string(c.movedTo) + ".png"));
        EXPECT_FALSE(std::filesystem::exists(dir + "/8.png"));
        // The browsers reach it: within the last slot and the ring.
        EXPECT_GE(PlayerPrefs::GetInt(K::lastSlotKey), c.movedTo);
        EXPECT_LE(PlayerPrefs::GetInt(K::lastSlotKey), 48);
        // Slot 8 now holds starter text 7.
        EXPECT_EQ(LevelRecord::Read(8).count, 7);
    }
}

TEST_F(LevelInstallersTest, TheStartScreenKeepsPlayCountsAndAUsedRing) {
    const std::string json =
        R"({"info": {"cameraSize": 5, "controllerValue": 20, "markerHeight": 25},)"
        R"( "pieces": {"1": "Block;0;0.5;0;0.1;0.2;0;0;0;0;0;0;0;0;0;0;0;0"}})";
    struct Case {
        int playCount;
        bool doneAfter;
        int lastSlot;
        int ringCounter;
        int ringCounterAfter;
    };
    // The done flag starts true in each case and survives with a play count of 1, but not with 0
    // or 3. The ring counter goes to 2 while the last slot is 8 or 20, even from 30, and keeps its
    // 30 once the last slot is 48.
    for (Case c : {Case{0, false, 8, 8, 2}, Case{1, true, 20, 30, 2}, Case{3, false, 48, 30, 30}}) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(Key(0, K::slotPlayCountKey), c.playCount);
        PrefsStore::SetBool(Key(0, K::slotDoneKey), true);
        PlayerPrefs::SetInt(K::lastSlotKey, c.lastSlot);
        PlayerPrefs::SetInt(K::ringCounterKey, c.ringCounter);
        auto object = GameObject::Create("StartScreen");
        object->SetActive(false);
        auto installer = object->AddComponent<StartupLevelInstaller>();
        installer->tutorialLevelText = json;
        // The tutorial text fills slot 0 and this one is meant for slot 1. Its failure must not
        // stop slot 0 or the ring settings.
        installer->firstLevelText = "not level JSON";
        installer->InstallLevels();
        SCOPED_TRACE("play count " + std::to_string(c.playCount));
        EXPECT_EQ(PrefsStore::GetBool(Key(0, K::slotDoneKey)), c.doneAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(Key(0, K::slotPlayCountKey)), c.playCount);
        EXPECT_EQ(LevelRecord::Read(0).count, 1);
        EXPECT_EQ(LevelRecord::Read(0).cameraSize, 5.0f);
        EXPECT_FALSE(PlayerPrefs::HasKey(Key(1, K::slotCountKey))) << "a bad level is skipped";
        EXPECT_EQ(PlayerPrefs::GetInt(K::ringSizeKey), 48);
        EXPECT_EQ(PlayerPrefs::GetInt(K::ringCounterKey), c.ringCounterAfter);
        // A second call on the same component installs nothing more.
        PlayerPrefs::SetInt(Key(0, K::slotCountKey), 0);
        // The count was set to 0 just before, so a repeated install would show as a 1.
        installer->InstallLevels();
        EXPECT_EQ(PlayerPrefs::GetInt(Key(0, K::slotCountKey)), 0);
    }
}

TEST_F(LevelInstallersTest, TheStartScreenShowsTwoPicturesInstallsAndGoesOnToTheMenu) {
    // Registered scenes are shared state, so they are cleared before this test and again at its
    // end.
    SceneManager::ClearRegistry();
    SceneManager::RegisterScene("StartScreen", [] {});
    SceneManager::RegisterScene("TestMenu", [] { GameObject::Create("MenuThing"); });
    SceneManager::RegisterScene("TestEditor", [] { GameObject::Create("EditorThing"); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartScreen"));
    Screen::SetSize(1000, 500);
    auto object = GameObject::Create("StartPicture");
    object->SetActive(false);
    auto picture = object->AddComponent<GUITexture>();
    auto installer = object->AddComponent<StartupLevelInstaller>();
    const std::string json =
        R"({"info": {"cameraSize": 5, "controllerValue": 20, "markerHeight": 25},)"
        R"( "pieces": {"1": "Block;0;0.5;0;0.1;0.2;0;0;0;0;0;0;0;0;0;0;0;0"}})";
    installer->tutorialLevelText = json;
    installer->firstLevelText = json;
    installer->secondPicture = New<Texture2D>(2, 2);
    installer->menuSceneName = "TestMenu";
    installer->editorSceneName = "TestEditor";
    // Activated last, after the texts, the second picture and the scene names are set, because the
    // component starts to work from here.
    object->SetActive(true);
    Player::Run(2, 0.1f);
    // The first picture is narrowed to 500 / 1000 = 0.5 in x; the second one below has full scale.
    EXPECT_EQ(object->transformPtr()->localScale(), Vector3(0.5f, 1.0f, 1.0f));
    Player::Run(20, 0.1f);
    EXPECT_EQ(picture->texture, installer->secondPicture);
    EXPECT_EQ(object->transformPtr()->localScale(), Vector3::one());
    // 22 frames of 0.1 s have passed, about 2.2 s: late enough for the second picture, too early
    // for the install. The next 25 frames bring the time to about 4.7 s.
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(0, K::slotCountKey))) << "not before the 4 s";
    Player::Run(25, 0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "TestMenu");
    EXPECT_EQ(LevelRecord::Read(0).count, 1);
    EXPECT_EQ(LevelRecord::Read(1).count, 1);

    // The play button marks a load, opens slot 1 and loads the editor.
    int loads = 0;
    blockbox::LevelStoreLinks::Get().markLoading = [&] { ++loads; };
    auto button = GameObject::Create("PlayButton");
    // Kept inactive so that this second component does not begin the start screen sequence; the
    // button's method is called directly.
    button->SetActive(false);
    auto opener = button->AddComponent<StartupLevelInstaller>();
    opener->editorSceneName = "TestEditor";
    opener->OpenFirstSlot();
    // The editor scene is checked after one more frame, which gives the requested load time to
    // happen.
    Player::Run(1, 0.1f);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "TestEditor");
    // The callback refers to the local variable loads, so it must be removed before the test
    // returns.
    blockbox::LevelStoreLinks::Reset();
    SceneManager::ClearRegistry();
}

}  // namespace
