// Moving between scenes: the back key (one leave per press, held or not; quitting outside
// the editor; waiting while loading or saving), the caches it keeps across scenes, the
// splash and the objects that outlive scene loads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/KeepAlive.h"
#include "game/foundation/PersistentObject.h"
#include "game/foundation/SplashSequence.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;
using F = FoundationNames;

// Sets up a fresh world with two tiny scenes, simulated keys and a counting autosave. The scene
// registry, the quit request and the autosave hook are static, so they are reset on both sides of
// a test.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        Application::ClearQuitRequest();
        Screen::SetSize(600, 300);
        Input::Reset();
        InputSimulator::Clear();
        InputSystem::Install();
        // The editor scene holds just the manager object, which leaving the editor depends on; one
        // test destroys it to see the failure.
        SceneManager::RegisterScene(F::editorSceneName,
                                    [] { GameObject::Create(F::managerObjectName); });
        SceneManager::RegisterScene(F::menuSceneName, [] { GameObject::Create("MenuRoot"); });
        // The lambda captures the fixture, so the static hook must be cleared in TearDown, before
        // the fixture is destroyed. The two counters tell a save that was started from one that
        // finished.
        BackKeyController::autosave = [this](GameObject&) -> Coroutine {
            ++autosavesStarted;
            // 0.3 seconds is 18 frames at 60 per second, so a test that expects the menu must run
            // longer than that after the press.
            co_yield WaitForSeconds(0.3f);
            ++autosavesDone;
        };
    }
    void TearDown() override {
        BackKeyController::autosave = nullptr;
        InputSimulator::Clear();
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        Application::ClearQuitRequest();
        PlayerPrefs::Close();
    }
    static void Frames(int count) { Player::Run(count, 1.0f / 60.0f); }
    static std::string Active() { return SceneManager::GetActiveScene().name; }

    // The single frame lets the new component start before the test touches it. loading is still
    // true afterwards, so tests that want the key to work have to clear it.
    Ref<BackKeyController> MakeController() {
        Ref<GameObject> object = GameObject::Create("BackKey");
        auto controller = object->AddComponent<BackKeyController>();
        Frames(1);
        return controller;
    }

    int autosavesStarted = 0;
    int autosavesDone = 0;
    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

TEST_F(NavigationTest, AKeyHeldInTheEditorLeavesOnceAndDoesNotQuitTheMenu) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(F::editorSceneName));
    auto controller = MakeController();
    controller->loading = false;
    InputSimulator::KeyDown(KeyCode::Escape);
    // One second covers the 0.3 second save, the scene change and many more frames in the menu
    // with the key still down. That is where a check of the held state would quit.
    Frames(60);
    EXPECT_EQ(autosavesStarted, 1) << "one autosave however long the key is held";
    EXPECT_EQ(autosavesDone, 1);
    EXPECT_EQ(Active(), F::menuSceneName);
    EXPECT_FALSE(Application::quitRequested()) << "the press that left the editor is spent";
    // A Ref tests false once its object has been destroyed, so this asks about the object and not
    // only the pointer.
    ASSERT_TRUE(controller) << "the controller outlives the scene load";

    InputSimulator::KeyUp(KeyCode::Escape);
    // The release needs frames of its own, so that what follows counts as a new press.
    Frames(2);
    InputSimulator::KeyPress(KeyCode::Escape);
    Frames(3);
    EXPECT_TRUE(Application::quitRequested()) << "a new press in the menu quits";
}

TEST_F(NavigationTest, TheKeyWaitsWhileTheLevelLoadsOrASaveRuns) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(F::editorSceneName));
    auto controller = MakeController();
    EXPECT_TRUE(controller->loading) << "an opener is loading at first";
    // A press during loading or saving is dropped, not queued: no autosave has started after the
    // first two presses, and the third starts exactly one.
    InputSimulator::KeyPress(KeyCode::Escape);
    Frames(5);
    controller->loading = false;
    controller->saving = true;
    InputSimulator::KeyPress(KeyCode::Escape);
    Frames(5);
    EXPECT_EQ(autosavesStarted, 0);
    EXPECT_EQ(Active(), F::editorSceneName);

    controller->saving = false;
    InputSimulator::KeyPress(KeyCode::Escape);
    // 40 frames are about 0.67 seconds, enough for the save and the scene load after it.
    Frames(40);
    EXPECT_EQ(autosavesStarted, 1);
    EXPECT_EQ(Active(), F::menuSceneName);
}

TEST_F(NavigationTest, WithoutTheEditorsManagerTheLeaveStaysAndSaysWhy) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(F::editorSceneName));
    auto controller = MakeController();
    controller->loading = false;
    Destroy(GameObject::Find(F::managerObjectName));
    // The frame lets the destruction take effect before the key is pressed.
    Frames(1);
    InputSimulator::KeyPress(KeyCode::Escape);
    Frames(10);
    EXPECT_EQ(Active(), F::editorSceneName);
    EXPECT_TRUE(log.Contains(LogType::Exception, F::managerObjectName));
    // A leave that fails must clear this flag, or the controller would ignore the back key from
    // then on.
    EXPECT_FALSE(controller->leaving()) << "a later press may try again";
}

TEST_F(NavigationTest, ALaterControllerRemovesOnlyItsComponent) {
    auto first = MakeController();
    Ref<GameObject> other = GameObject::Create("Other");
    other->AddComponent<BackKeyController>();
    Frames(1);
    EXPECT_EQ(BackKeyController::instance, first);
    EXPECT_TRUE(other);
    // The second controller gives way to the instance, but its object may carry other components
    // and so has to stay.
    EXPECT_FALSE(other->GetComponent<BackKeyController>());
}

TEST_F(NavigationTest, ThumbnailsLandAtTheirIndex) {
    auto controller = MakeController();
    Ref<Texture2D> picture = New<Texture2D>(4, 2);
    controller->SetThumbnail(picture, 5);
    // Setting entry 5 of an empty cache makes six entries. The gaps 0 to 4 hold placeholders of
    // 600/3 by 300/3 pixels, which do not count as loaded.
    EXPECT_EQ(controller->ThumbnailCount(), 6);
    EXPECT_EQ(controller->GetThumbnail(5), picture);
    EXPECT_EQ(controller->GetThumbnail(0)->width(), 200) << "placeholders: a third of the screen";
    EXPECT_EQ(controller->GetThumbnail(0)->height(), 100);
    EXPECT_TRUE(controller->IsThumbnailLoaded(5));
    EXPECT_FALSE(controller->IsThumbnailLoaded(0));
    EXPECT_THROW(controller->GetThumbnail(6), std::out_of_range);

    const std::vector<std::uint8_t> png = New<Texture2D>(8, 4)->EncodeToPNG();
    controller->LoadThumbnail(png, 1);
    // Kept only to watch the first texture. The cache owns what it decodes and destroys it on
    // replacement, so this Ref turns false after the next frame.
    Ref<Texture2D> loaded = controller->GetThumbnail(1);
    controller->LoadThumbnail(png, 1);
    Frames(1);
    EXPECT_FALSE(loaded) << "a second load replaces the texture";
    EXPECT_EQ(controller->GetThumbnail(1)->width(), 8);
    // Loading the same entry twice must not list its index twice.
    EXPECT_EQ(
        std::count(controller->loadedThumbnails.begin(), controller->loadedThumbnails.end(), 1), 1);

    // Ten cached textures: a picture for entry 2 goes to entry 2, not to the last one.
    for (int i = 6; i < 10; ++i) {
        controller->SetThumbnail(New<Texture2D>(4, 2), i);
    }
    ASSERT_EQ(controller->ThumbnailCount(), 10);
    // In spite of the name, the index decides the entry: 2 gets the 8 pixel wide picture, and
    // entry 9 keeps its 4 pixel wide one.
    controller->LoadThumbnailIntoLast(png, 2);
    EXPECT_EQ(controller->GetThumbnail(2)->width(), 8);
    EXPECT_EQ(controller->GetThumbnail(9)->width(), 4);
    EXPECT_TRUE(controller->IsThumbnailLoaded(2));
}

TEST_F(NavigationTest, LevelTextsFillTheGapsWithEmptyTexts) {
    auto controller = MakeController();
    // Index 3 in an empty list makes four entries, the first three empty. Writing to an existing
    // index later replaces the text and does not grow the list.
    controller->SetLevelText("level", 3);
    ASSERT_EQ(controller->LevelTextCount(), 4);
    EXPECT_EQ(controller->GetLevelText(0), "");
    EXPECT_EQ(controller->GetLevelText(3), "level");
    controller->SetLevelText("other", 1);
    EXPECT_EQ(controller->GetLevelText(1), "other");
    EXPECT_EQ(controller->LevelTextCount(), 4);
    EXPECT_THROW(controller->GetLevelText(4), std::out_of_range);
    controller->ClearLevelTexts();
    EXPECT_EQ(controller->LevelTextCount(), 0);
}

TEST_F(NavigationTest, TheSplashShowsItsLogoAfterTwoSecondsAndMovesOnAfterFour) {
    Ref<GameObject> splash = GameObject::Create("Splash");
    auto picture = splash->AddComponent<Image>();
    // Both the picture and the logo start hidden, so it must be the sequence that shows them.
    picture->SetEnabled(false);
    GameObject::Create("Backdrop")->transformPtr()->SetParent(splash->transform(), false);
    Ref<GameObject> logo = GameObject::Create("Logo");
    logo->transformPtr()->SetParent(splash->transform(), false);
    logo->SetActive(false);
    splash->AddComponent<SplashSequence>();
    // At 60 frames per second 115 frames are 1.92 seconds, just short of two, and the next 10
    // reach 2.08. In the same way the totals of 235 and 245 frames, 3.92 and 4.08 seconds, enclose
    // the change of scene at four.
    Frames(115);
    EXPECT_FALSE(picture->enabled());
    EXPECT_FALSE(logo->activeSelf());
    Frames(10);
    EXPECT_TRUE(picture->enabled());
    EXPECT_TRUE(logo->activeSelf());
    Frames(110);
    EXPECT_NE(Active(), F::menuSceneName);
    Frames(10);
    EXPECT_EQ(Active(), F::menuSceneName);
}

TEST_F(NavigationTest, PersistentObjectsKeepTheFirstAndRemoveLaterCopies) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(F::editorSceneName));
    // The flag is static and outlives worlds and scenes. Left true by an earlier test, it would
    // make the first keeper here remove itself.
    KeepAlive::kept = false;
    Ref<GameObject> persistent = GameObject::Create("Persistent");
    persistent->AddComponent<PersistentObject>();
    Ref<GameObject> kept = GameObject::Create("Kept");
    kept->AddComponent<KeepAlive>();
    // Both objects need a frame to register as the ones to keep before the scene load would
    // destroy them.
    Frames(1);
    // The load is left to the following frames, unlike LoadSceneNow, which is why two are run
    // before looking.
    SceneManager::LoadScene(F::menuSceneName);
    Frames(2);
    EXPECT_TRUE(persistent);
    EXPECT_TRUE(kept);

    // The copies are made in the menu, as happens when a scene that contains such an object is
    // entered again. Here the whole object goes, unlike with a second BackKeyController.
    Ref<GameObject> persistentCopy = GameObject::Create("PersistentCopy");
    persistentCopy->AddComponent<PersistentObject>();
    Ref<GameObject> keptCopy = GameObject::Create("KeptCopy");
    keptCopy->AddComponent<KeepAlive>();
    Frames(1);
    EXPECT_FALSE(persistentCopy);
    EXPECT_FALSE(keptCopy);

    // The flag outlives the first keeper: a later one goes too.
    Destroy(kept);
    Frames(1);
    Ref<GameObject> late = GameObject::Create("Late");
    late->AddComponent<KeepAlive>();
    Frames(1);
    EXPECT_FALSE(late);
    // Resetting the world does not touch this flag, so it is cleared here for the tests that
    // follow.
    KeepAlive::kept = false;
}

}  // namespace
