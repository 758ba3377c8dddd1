// The menu's level buttons and the scrolling level list: which slot each opener hands to
// the editor, the new-level button's start lock, the list's entries and its hint count.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelJson.h"
#include "game/levels/LevelListBrowser.h"
#include "game/levels/LevelStoreLinks.h"
#include "game/levels/LevelTile.h"
#include "game/levels/NewLevelButton.h"
#include "game/levels/OpenSlot3Button.h"
#include "game/levels/PredefinedLevelEntry.h"
#include "game/levels/SavedLevelEntry.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;
using K = SettingsKeys;

// Each test starts from an empty world, empty settings and zeroed counters. Editor loads and load
// marks are counted through a registered scene and a store link, so no real editor scene is needed
// and a test can tell "opened" apart from "marked as loading".
class LevelOpenersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        PlayerPrefs::DeleteAll();
        LevelStoreLinks::Reset();
        LevelListBrowser::instance = nullptr;
        editorLoads = 0;
        marks = 0;
        SceneManager::RegisterScene(BrowserNames::editorSceneName, [] { ++editorLoads; });
        // Set after LevelStoreLinks::Reset(), which would otherwise drop this counting hook and
        // leave marks at zero.
        LevelStoreLinks::Get().markLoading = [] { ++marks; };
    }
    void TearDown() override {
        Player::ResetWorld();
        LevelStoreLinks::Reset();
        LevelListBrowser::instance = nullptr;
    }
    static void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number
        // does not lose one: 0.05 s gives 3 frames, 1.9 s gives 114.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Player::Step(1.0f / 60.0f);
        }
    }
    // Static, because the lambdas that count capture nothing. Static values outlive a test, so
    // SetUp() sets both back to zero.
    static inline int editorLoads = 0;
    static inline int marks = 0;
    testsupport::TempDataDir data_;
};

TEST_F(LevelOpenersTest, TheNewLevelButtonWaitsTwoSecondsThenOpensTheScratchSlot) {
    // Slot 7 is neither the scratch slot nor a default, so finding it unchanged later proves that
    // the early press wrote nothing.
    PlayerPrefs::SetInt(K::currentSlotKey, 7);
    Ref<NewLevelButton> button = GameObject::Create("New")->AddComponent<NewLevelButton>();
    // 114 frames, and 3 more after the press, make 1.95 s, still inside the lock. The later 12
    // frames bring the button to 2.15 s, past it.
    Seconds(1.9f);
    button->OnMouseDown();
    Seconds(0.05f);
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), 7);
    EXPECT_EQ(editorLoads, 0);
    Seconds(0.2f);
    button->OnMouseDown();
    // A few frames pass before the checks because a scene load is only asked for by the press; the
    // counter rises when the scene is really loaded.
    Seconds(0.05f);
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), -1);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(editorLoads, 1);
}

TEST_F(LevelOpenersTest, TheSlotThreeButtonOpensAtOnceWithoutMarkingALoad) {
    // Pressed before a single frame has run, so a start lock like the new-level button's would
    // make this test fail.
    GameObject::Create("Three")->AddComponent<OpenSlot3Button>()->OnMouseDown();
    Seconds(0.05f);
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), 3);
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(editorLoads, 1);
}

TEST_F(LevelOpenersTest, AGalleryTileImportsItsDownloadedLevelBeforeOpeningIt) {
    // The tile takes its level text from this controller, so it has to be in the world before a
    // tile is released.
    Ref<BackKeyController> keeper =
        GameObject::Create("BackKey")->AddComponent<BackKeyController>();
    LevelRecord record;
    record.Append(Vector3(), Vector2(), 0, 0, Vector3(), Vector3(), Vector3(), 0);
    // The count is set by hand to match the one block appended; the same 1 is expected when the
    // imported slot is read back.
    record.count = 1;
    // Text index 0 belongs to the tile named "1": tile names count from one, the stored texts from
    // zero.
    keeper->SetLevelText(LevelJson::Write(record), 0);
    Ref<GameObject> page = GameObject::Create("GalleryPage");
    // The page carries the tag and the tiles hang below it as children, which is the layout a
    // gallery tile is tested in.
    page->tag = BrowserNames::galleryTilePageTag;
    auto tile = [&](const char* name) {
        Ref<GameObject> object = GameObject::Create(name);
        object->transformPtr()->SetParent(page->transform(), false);
        return object->AddComponent<LevelTile>();
    };
    Ref<LevelTile> first = tile("1");
    Ref<LevelTile> stray = tile("2");  // no downloaded text behind it
    Seconds(0.05f);

    testsupport::LogCapture log;
    // The tile without text goes first, while the load counter is still zero, so a wrongly opened
    // editor shows up here and not as part of the good tile's count.
    stray->OnMouseUp();
    Seconds(0.05f);
    EXPECT_EQ(editorLoads, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "no downloaded level"));

    first->OnMouseUp();
    Seconds(0.05f);
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), LevelRecord::GallerySlot);
    // Reading the slot back from storage shows that the level was really imported, not only that
    // the slot number was chosen.
    EXPECT_EQ(LevelRecord::Read(LevelRecord::GallerySlot).count, 1);
    EXPECT_EQ(editorLoads, 1);
}

class LevelListTest : public LevelOpenersTest {
protected:
    // Builds a list with two hidden templates and one fixed child, then wakes it. The last slot
    // must be stored and the fields filled before the list becomes active, since it makes its
    // entries from them.
    Ref<LevelListBrowser> MakeList(int lastSlot) {
        PlayerPrefs::SetInt(K::lastSlotKey, lastSlot);
        Ref<GameObject> contentObject = GameObject::Create("Content");
        GameObject::Create("Fixed")->transformPtr()->SetParent(contentObject->transform(), false);
        // The pointer argument only carries the entry's type into the generic lambda. It is null
        // and never dereferenced; remove_pointer_t turns its type back into the component to add.
        auto entry = [&](auto* type, const char* name) {
            Ref<GameObject> object = GameObject::Create(name);
            object->AddComponent<Image>();
            object->AddComponent<Button>();
            // Templates stay inactive, so Entries() passes over them and returns only what the
            // list made, plus the fixed child.
            object->SetActive(false);
            object->transformPtr()->SetParent(contentObject->transform(), false);
            return object->AddComponent<std::remove_pointer_t<decltype(type)>>();
        };
        Ref<GameObject> listObject = GameObject::Create("List");
        // Held inactive while content, templates and names are assigned; activating it any earlier
        // would start the list with empty fields.
        listObject->SetActive(false);
        Ref<LevelListBrowser> list = listObject->AddComponent<LevelListBrowser>();
        list->content = contentObject->transform();
        list->savedEntryTemplate = entry(static_cast<SavedLevelEntry*>(nullptr), "SavedTemplate");
        list->predefinedEntryTemplate =
            entry(static_cast<PredefinedLevelEntry*>(nullptr), "NamedTemplate");
        list->predefinedNames = {"Castle", "Farm"};
        listObject->SetActive(true);
        Seconds(0.05f);
        return list;
    }
    // Gives the active children in display order: a slot number for a saved entry, the level name
    // for a predefined one, the object's own name for anything else.
    std::vector<std::string> Entries(const Ref<LevelListBrowser>& list) {
        std::vector<std::string> found;
        for (Transform* child : list->content->children()) {
            GameObject* object = child->gameObjectPtr();
            if (!object->activeSelf()) {
                continue;
            }
            if (auto saved = object->GetComponent<SavedLevelEntry>()) {
                found.push_back(std::to_string(saved->slot));
            } else if (auto named = object->GetComponent<PredefinedLevelEntry>()) {
                found.push_back(named->levelName);
            } else {
                found.push_back(object->name);
            }
        }
        return found;
    }
};

TEST_F(LevelListTest, SavedSlotsComeNewestFirstThenThePredefinedLevels) {
    // Slots run from the last one down to 2; slot 1 gets no entry. "Fixed" stays in front, so new
    // entries are added behind the content's existing children.
    EXPECT_EQ(Entries(MakeList(5)),
              (std::vector<std::string>{"Fixed", "5", "4", "3", "2", "Castle", "Farm"}));
}

TEST_F(LevelListTest, WithOneSlotOnlyThePredefinedLevelsFollow) {
    // With a last slot of 1 the run from 1 down to 2 is empty, and the predefined names come
    // directly after the fixed child.
    EXPECT_EQ(Entries(MakeList(1)), (std::vector<std::string>{"Fixed", "Castle", "Farm"}));
}

TEST_F(LevelListTest, TheHintCountStopsAtTwo) {
    // Three lists are opened on settings that start empty, one more than the limit, so a counter
    // without a stop would end at 3.
    for (int i = 0; i < 3; ++i) {
        Ref<LevelListBrowser> list = MakeList(2);
        Destroy(list->gameObject());
        // Destroy() takes effect at the end of a frame, so frames run before the next list is
        // made.
        Seconds(0.05f);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(K::browserHintCountKey), 2);
}

TEST_F(LevelListTest, ASavedEntryAfterANamedOneOpensItsSlotWithoutTheImport) {
    Ref<LevelListBrowser> list = MakeList(3);
    // With a last slot of 3 the saved entries are 3 and 2, so the last one opens slot 2; the last
    // predefined entry is "Farm".
    Ref<PredefinedLevelEntry> named = list->lastPredefinedEntry;
    Ref<SavedLevelEntry> saved = list->lastSavedEntry;
    ASSERT_TRUE(named && saved);
    named->button->Press();
    EXPECT_TRUE(SettingsKeys::importOnStart);
    EXPECT_EQ(PlayerPrefs::GetString(K::predefinedNameKey), "Farm");
    // Pressed second on purpose: the named entry has just switched the import on, and a saved
    // entry that left it on would open the wrong level.
    saved->button->Press();
    EXPECT_FALSE(SettingsKeys::importOnStart);
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), 2);
    EXPECT_TRUE(PrefsStore::GetBool(K::SlotKey(2, K::slotDoneKey)));
    // One mark for each press, so both kinds of entry announce the load.
    EXPECT_EQ(marks, 2);
}

}  // namespace
