/*
 * Checks that the persistent objects are made once and outlive scene changes with their values,
 * that the controller builds creatures from the saved-model counter, and that opening the gallery
 * sets a flag before its scene is up. The tests store settings and register scenes first, then
 * create or load, and then run frames so that requested loads and delayed builds can finish.
 * Duplicates are looked for by walking the world's objects, since an instance pointer alone would
 * not reveal a second copy.
 */
#include <algorithm>

#include "engine/core/World.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/UsageStats.h"
#include "game/levels/LevelNames.h"
#include "game/levels/PersistentController.h"
#include "game/voxel/maker/AnimatedCreature.h"
#include "game/voxel/maker/CreationsGallery.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/PersistentObjects.h"
#include "game/voxel/maker/ScreenshotManager.h"
#include "tests/game/voxel/maker/MakerFixture.h"

using namespace engine;
using namespace blockbox;

namespace {

// Counts objects rather than components, so an object that matches is counted once even if it
// carries two of the same component.
int CountObjectsWith(const std::function<bool(GameObject&)>& test) {
    int count = 0;
    World::Get().objects().ForEach([&](GameObject* object) { count += test(*object) ? 1 : 0; });
    return count;
}

template <class T>
int CountComponents() {
    return CountObjectsWith([](GameObject& object) { return bool(object.GetComponent<T>()); });
}

// The creature sits below the entry, where the controller test finds it through
// GetComponentInChildren.
Ref<Prefab> CreatureEntryPrefab() {
    return New<Prefab>("CreatureEntry", [] {
        Ref<GameObject> entry = GameObject::Create("CreatureEntry");
        entry->SetActive(false);  // Activate brings it up
        Ref<GameObject> creature = GameObject::Create("Creature");
        creature->transform()->SetParent(entry->transform());
        creature->AddComponent<AnimatedCreature>();
        return entry;
    });
}

class PersistentObjectsTest : public makertest::MakerTest {};

}  // namespace

TEST_F(PersistentObjectsTest, ExistOnceFromTheFirstSceneOnAndKeepTheirValues) {
    SceneManager::RegisterScene("Menu", [] { GameObject::Create("MenuThing"); });
    SceneManager::RegisterScene("Editor", [] { GameObject::Create("EditorThing"); });
    CreatePersistentObjects();
    CreatePersistentObjects();  // idempotent
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    ASSERT_TRUE(PersistentController::instance);
    ASSERT_TRUE(UsageStats::instance);
    ASSERT_TRUE(ScreenshotManager::Instance);
    ASSERT_TRUE(FeedbackPopup::instance);
    // Values unlike any likely default, so a popup that was destroyed and made anew in the next
    // scene would be noticed.
    FeedbackPopup::instance->returnPoint = Vector3(1, 2, 3);
    FeedbackPopup::instance->listScrollX = -42.5f;

    SceneManager::LoadScene("Editor");
    // LoadScene only requests the change, unlike LoadSceneNow above, so frames must run before the
    // new scene is active.
    Frame(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Editor");
    EXPECT_EQ(CountComponents<PersistentController>(), 1);
    EXPECT_EQ(CountComponents<UsageStats>(), 1);
    EXPECT_EQ(CountComponents<ScreenshotManager>(), 1);
    EXPECT_EQ(CountComponents<FeedbackPopup>(), 1);
    EXPECT_EQ(FeedbackPopup::instance->returnPoint, Vector3(1, 2, 3));
    EXPECT_EQ(FeedbackPopup::instance->listScrollX, -42.5f);
    EXPECT_TRUE(MakerBridge::installed());
}

TEST_F(PersistentObjectsTest, TheControllerRespawnsAndBuildsOneCreaturePerSavedModel) {
    // The counter must be stored before the objects are created, because the entries are expected
    // right after that call, with no frame in between. The hook supplies the prefab in time for
    // the same reason.
    PlayerPrefs::SetInt(MakerNames::savedModelCountKey, 2);
    CreatePersistentObjects({.configureController = [](PersistentController& controller) {
        controller.entryPrefab = CreatureEntryPrefab();
    }});
    Ref<PersistentController> controller = PersistentController::instance;
    ASSERT_EQ(controller->spawnedEntries.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        Ref<GameObject> entry = controller->spawnedEntries[i];
        EXPECT_TRUE(entry->activeSelf()) << "Activate brings the entry up";
        // Slots count from 1 while the list counts from 0, so entry 0 shows slot 1.
        EXPECT_EQ(entry->GetComponentInChildren<AnimatedCreature>()->slot, i + 1);
    }
    EXPECT_TRUE(controller->creatureParts.empty()) << "built after one fixed step";
    // Three frames give 3/60 = 0.05 seconds for the fixed step that the builds wait for.
    Frame(3);
    EXPECT_EQ(controller->creatureParts.size(), 2u);

    // The saved creatures (set in the scene) are rebuilt at every respawn, and their model
    // is kept once in creatureParts.
    Ref<AnimatedCreature> saved =
        GameObject::Create("SavedCreature")->AddComponent<AnimatedCreature>();
    controller->savedCreatures = {saved};
    // Two respawns with no frame between them must replace the entries rather than add to them,
    // leaving two, yet build the saved creature twice and list it once. It joined after the first
    // spawn, so its build count covers just these two calls.
    controller->RespawnSavedEntries();
    controller->RespawnSavedEntries();
    Frame(3);
    EXPECT_EQ(controller->spawnedEntries.size(), 2u);
    EXPECT_EQ(saved->buildCount, 2);
    EXPECT_EQ(std::count(controller->creatureParts.begin(), controller->creatureParts.end(),
                         saved->gameObject()),
              1);
}

TEST_F(PersistentObjectsTest, OpenGallerySetsTheCategorysFlagAndLoadsTheGallery) {
    SceneManager::RegisterScene(MakerNames::gallerySceneName,
                                [] { GameObject::Create("Gallery"); });
    struct Case {
        int category;  // -1: never stored
        const char* setFlag;
        const char* otherFlag;
    };
    // A category that was never stored acts as the first one and sets key A, while a stored 1 sets
    // key B.
    for (Case c : {Case{-1, MakerNames::galleryOpenedKeyA, MakerNames::galleryOpenedKeyB},
                   Case{1, MakerNames::galleryOpenedKeyB, MakerNames::galleryOpenedKeyA}}) {
        PlayerPrefs::DeleteAll();
        if (c.category >= 0) {
            PrefsStore::SetBool(MakerNames::modelCategoryKey, c.category == 1);
        }
        auto loading = CreationsGallery::OpenGallery();
        ASSERT_TRUE(loading);
        // Checked before any frame runs, so the flag must come from OpenGallery itself and not
        // from the loaded scene.
        EXPECT_TRUE(PrefsStore::GetBool(c.setFlag));
        EXPECT_FALSE(PrefsStore::GetBool(c.otherFlag));
        Frame(3);
        EXPECT_EQ(SceneManager::GetActiveScene().name, MakerNames::gallerySceneName);
    }
    // With no scene registered, the call must return an empty result and log an error.
    SceneManager::ClearRegistry();
    EXPECT_FALSE(CreationsGallery::OpenGallery());
    EXPECT_TRUE(log.Contains(LogType::Error, "no scene named"));
}
