// The sharing and level screens as the program builds them: the browser's gallery tabs
// against the local web service, the scrolling level list a child reaches from the menu,
// and the editor's notices, which leave the screen on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "app/levels/LevelBrowserScene.h"
#include "app/levels/LevelListScene.h"
#include "app/levels/MenuLevelButtons.h"
#include "engine/core/Engine.h"
#include "engine/kits/KitsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/foundation/DelayedDeactivator.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/TabbedPanel.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelBrowser.h"
#include "game/levels/LevelListBrowser.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStoreLinks.h"
#include "game/levels/PredefinedLevelEntry.h"
#include "game/levels/SavedLevelEntry.h"
#include "game/sharing/CreationSaver.h"
#include "game/sharing/CreationUploader.h"
#include "game/sharing/OnlineGallery.h"
#include "game/sharing/ReplayRecorder.h"
#include "game/sharing/SharingNames.h"
#include "service/ShareService.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;
using K = SettingsKeys;

// Runs the program's registered scenes in a headless world. The scene registry, the store links
// and the settings outlive a single test, so they are put back around each one.
class SharingScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        EngineSetup::InstallSystems();
        Application::SetHeadless(true);
        Screen::SetSize(1280, 800);
        Game::RegisterScenes();
        LevelStoreLinks::Reset();
        // A static flag, so a value set by an earlier test would otherwise still hold here.
        K::importOnStart = false;
    }
    void TearDown() override {
        // Work still under way gets up to 30 s to finish before the world is taken down, so that
        // it does not end in the middle of the reset.
        KitsSystem::WaitIdle(30.0);
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        LevelStoreLinks::Reset();
        MakerBridge::Clear();
        PlayerPrefs::Close();
    }
    static void Frames(int count) { Player::Run(count, 1.0f / 60.0f); }
    // A null object gives a null component, so a test can chain its lookups and check all the
    // results in one assertion.
    template <class T>
    static Ref<T> On(const Ref<GameObject>& object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Looked up anew on each call, because a scene load replaces the list and an older reference
    // would mean the previous one.
    static Ref<LevelListBrowser> List() {
        return On<LevelListBrowser>(GameObject::Find(LevelListScene::listName));
    }

    testsupport::TempDataDir data;
};

// ---- the browser's gallery tabs ----

TEST_F(SharingScreensTest, TheGalleryTabsShowTheSharedLevelsInTheirTwoOrders) {
    shareservice::ShareService service(testsupport::SourceDir() + "/assets");
    service.Start();
    ASSERT_TRUE(SceneManager::LoadSceneNow(LevelBrowserScene::sceneName));
    Frames(30);
    PlayerPrefs::SetString(LevelNames::serverAddressKey, service.BaseAddress());
    Ref<GameObject> browserObject = GameObject::FindWithTag(BrowserNames::browserTag);
    Ref<OnlineGallery> gallery = On<OnlineGallery>(browserObject);
    Ref<TabbedPanel> tabs = On<TabbedPanel>(GameObject::Find("Tabs"));
    Ref<LevelBrowser> browser = On<LevelBrowser>(browserObject);
    ASSERT_TRUE(gallery && tabs && browser);
    EXPECT_TRUE(gallery->tiles.empty()) << "the saved levels' tab loads nothing from the web";

    // Opens a tab and runs frames until every tile has its picture, at most 900 of them, which is
    // 15 s of game time. Running out is not reported here; the expectations after the call then
    // fail.
    auto showTab = [&](int tab) {
        tabs->ShowTab(tab);
        for (int frame = 0; frame < 900; ++frame) {
            Frames(1);
            // The check for tiles is needed because all_of is true for an empty list, which would
            // count as loaded before the first tile exists.
            bool loaded = !gallery->tiles.empty() &&
                          std::all_of(gallery->loadedFlags.begin(), gallery->loadedFlags.end(),
                                      [](int flag) { return flag == 1; });
            if (loaded) {
                return;
            }
        }
    };
    struct TabCase {
        int tab;
        bool ascending;
    };
    for (const TabCase& c : {TabCase{1, true}, TabCase{2, false}}) {
        SCOPED_TRACE("tab " + std::to_string(c.tab));
        showTab(c.tab);
        EXPECT_EQ(gallery->ascendingMode, c.ascending);
        ASSERT_GT(gallery->itemCount, 0);
        // A page holds at most six tiles: 4 shared levels give 4 tiles, and 20 give 6.
        ASSERT_EQ(gallery->tiles.size(), static_cast<std::size_t>(std::min(gallery->itemCount, 6)));
        for (std::size_t k = 0; k < gallery->tiles.size(); ++k) {
            EXPECT_EQ(gallery->loadedFlags[k], 1) << "tile " << k << " has its picture";
            EXPECT_FALSE(gallery->levelTexts[k].empty());
        }
        // The gallery and the saved levels take turns: this page is empty while a gallery tab is
        // open and has to be filled again once tab 0 is back.
        EXPECT_EQ(browser->tilePage->transformPtr()->childCount(), 0)
            << "the saved levels make way";
    }
    tabs->ShowTab(0);
    Frames(60);
    EXPECT_TRUE(gallery->tiles.empty()) << "back on the saved levels, the gallery is gone";
    EXPECT_GT(browser->tilePage->transformPtr()->childCount(), 0);
}

// ---- the level list ----

TEST_F(SharingScreensTest, TheMenuOpensTheListOfSavedAndNamedLevels) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(FoundationNames::menuSceneName));
    Frames(5);
    ASSERT_TRUE(GameObject::Find(MenuLevelButtons::listButtonName));
    // Every behaviour on the button gets the touch, so the test need not know which of them opens
    // the list.
    for (const auto& button :
         GameObject::Find(MenuLevelButtons::listButtonName)->GetComponents<Behaviour>()) {
        button->OnMouseDown();  // a touch on the button
    }
    Frames(5);
    ASSERT_EQ(SceneManager::GetActiveScene().name, LevelListScene::sceneName);
    Ref<LevelListBrowser> list = List();
    ASSERT_TRUE(list);
    // The installer's starter levels fill slots 2 to 8: entries 8 down to 2, then the names.
    std::vector<std::string> entries;
    // The entries are read in the order of the content's children, each reduced to one word: the
    // slot for a saved level, the name for a predefined one, and the object's own name for the
    // rest.
    for (Transform* child : list->content->children()) {
        GameObject& entry = *child->gameObjectPtr();
        // Inactive children are not on screen and do not belong in the expected order.
        if (!entry.activeSelf()) {
            continue;
        }
        if (auto saved = entry.GetComponent<SavedLevelEntry>()) {
            entries.push_back(std::to_string(saved->slot));
            EXPECT_TRUE(saved->picture && saved->picture->sprite) << "slot " << saved->slot;
        } else if (auto named = entry.GetComponent<PredefinedLevelEntry>()) {
            entries.push_back(named->levelName);
            EXPECT_TRUE(named->picture && named->picture->sprite) << named->levelName;
        } else {
            // Neither kind of level entry: "NewCreation" at the head of the expected list comes
            // from here.
            entries.push_back(entry.name);
        }
    }
    const std::vector<std::string> expected = {"NewCreation", "8", "7", "6",      "5",
                                               "4",           "3", "2", "Castle", "SpaceTrip"};
    EXPECT_EQ(entries, expected);
}

TEST_F(SharingScreensTest, ASavedCardShowsTheThumbnailFileTheSaverWrote) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(LevelListScene::sceneName));
    Frames(5);
    // Slot 9 comes right after the starter levels in 2 to 8. The last slot and the slot's used
    // mark are both written, as for a creation that was really saved, and being the highest slot
    // it should head the saved cards.
    PlayerPrefs::SetInt(K::lastSlotKey, 9);
    PrefsStore::SetBool(std::to_string(9) + K::slotUsedKey, true);
    // The width of 12 is the mark by which the picture is known again at the end; its pixels are
    // not compared.
    Ref<Texture2D> picture = New<Texture2D>(12, 12, TextureFormat::RGB24, false);
    // Opening a file for writing does not create its folder. When the folder already exists this
    // does nothing.
    std::filesystem::create_directories(CreationSaver::FolderPath());
    std::vector<std::uint8_t> jpeg = picture->EncodeToJPG();
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the scene is loaded again.
    std::ofstream(CreationSaver::ThumbnailPath(9), std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
    // The second load builds the list anew, now with slot 9 and its file in place.
    ASSERT_TRUE(SceneManager::LoadSceneNow(LevelListScene::sceneName));
    Frames(5);
    Ref<SavedLevelEntry> newest;
    for (Transform* child : List()->content->children()) {
        auto saved = child->gameObjectPtr()->GetComponent<SavedLevelEntry>();
        if (saved && child->gameObjectPtr()->activeSelf()) {
            // Saved cards run from the highest slot down, so the first active one is the newest
            // and the search can stop.
            newest = saved;
            break;
        }
    }
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->slot, 9);
    ASSERT_TRUE(newest->picture->sprite);
    EXPECT_EQ(newest->picture->sprite->texture()->width(), 12) << "slot 9's file";
}

// ---- the editor's notices ----

TEST_F(SharingScreensTest, TheShareAndFilmNoticesLeaveAfterTheirTime) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(BoardScene::sceneName));
    Frames(5);
    Ref<CreationUploader> uploader =
        On<CreationUploader>(GameObject::FindWithTag(SharingNames::uploaderTag));
    Ref<ReplayRecorder> recorder =
        On<ReplayRecorder>(GameObject::Find(SharingNames::recorderObjectName));
    ASSERT_TRUE(uploader && recorder);
    for (const Ref<GameObject>& notice : {uploader->shareNotice, recorder->exportNotice}) {
        SCOPED_TRACE(notice->name);
        notice->SetActive(true);
        // The two checks close in on the 1.2 s, which is 72 frames: after 60 frames the notice
        // must still be there, and after 78 it must be gone.
        Frames(60);  // 1 s
        EXPECT_TRUE(notice->activeSelf());
        Frames(18);  // 1.3 s: past the 1.2 s a notice stays
        EXPECT_FALSE(notice->activeSelf());
    }
}

}  // namespace
