// The level store on the real editor board: capture and rebuild of every kind, records that
// cannot be built whole, the slot a save chooses, the restores, the named import, opening
// with and without the guided round, and the template loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/PieceCounts.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/figures/FigurePlacement.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelStoreLinks.h"
#include "game/levels/TemplateWorldLoader.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using blockbox::BoardNames;
using blockbox::EditorState;
using blockbox::LevelRecord;
using blockbox::LevelStore;
using blockbox::LevelStoreLinks;
using blockbox::PrefsStore;
using K = blockbox::SettingsKeys;
using N = blockbox::BoardObjectNames;

// Joins a slot number and a field suffix into the settings key for that slot. The scratch slot,
// -1, goes through it like the others.
const auto& Key = LevelRecord::Key;

// Compares the bytes rather than the values, so 0.0 and -0.0 count as different and a NaN equals
// an identical NaN. With == a lost sign bit in the settings would go unnoticed.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(const Vector3& a, const Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Runs the real editor scene without a window. A test writes settings, loads the scene, steps a
// few frames and then reads back the board, the settings and the log. The settings and the static
// links outlive a scene load, so SetUp and TearDown both put the shared state back.
class LevelStoreTest : public ::testing::Test {
protected:
    // The order matters: the registry is emptied before the scenes are registered again, and the
    // links are reset before the completion hook goes in, since a later reset would drop the hook.
    void SetUp() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        blockbox::EngineSetup::InstallSystems();
        Application::SetHeadless(true);
        blockbox::Game::RegisterScenes();
        LevelStoreLinks::Reset();
        // The hook captures this fixture, so TearDown has to reset the links before the fixture is
        // destroyed.
        LevelStoreLinks::Get().boardComplete = [this] { ++completions; };
        // A static flag that would otherwise carry over and turn the next scene load into an
        // import.
        K::importOnStart = false;
    }
    void TearDown() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        LevelStoreLinks::Reset();
        blockbox::MakerBridge::Clear();
        K::importOnStart = false;
        // The temporary data folder is a member and goes away after TearDown, so the settings are
        // closed while it still exists.
        PlayerPrefs::Close();
    }
    static void Frames(int count) { Player::Run(count, 1.0f / 60.0f); }
    // The editor with slot `slot` open and its round done.
    Ref<LevelStore> OpenEditor(int slot) {
        // Both settings must be in place before the load, because the scene decides from them what
        // to open. A slot that is not marked done could start the guided round instead.
        PlayerPrefs::SetInt(K::currentSlotKey, slot);
        PrefsStore::SetBool(Key(slot, K::slotDoneKey), true);
        EXPECT_TRUE(SceneManager::LoadSceneNow(blockbox::BoardScene::sceneName));
        Frames(3);
        return Store();
    }
    // Looks the manager up afresh, so call it again after a scene load rather than keeping an old
    // reference. The scene must be loaded already, as the result of Find is used without a check.
    static Ref<LevelStore> Store() {
        return GameObject::Find(N::managerObjectName)->GetComponent<LevelStore>();
    }
    // Pieces carry one of two tags, so both lists are added up to get the whole board.
    static int Pieces() {
        return static_cast<int>(
            GameObject::FindGameObjectsWithTag(BoardNames::pieceTag).size() +
            GameObject::FindGameObjectsWithTag(BoardNames::freePieceTag).size());
    }
    static void ClearBoard() {
        for (const char* tag : {BoardNames::pieceTag, BoardNames::freePieceTag}) {
            for (auto& piece : GameObject::FindGameObjectsWithTag(tag)) {
                // Destroyed at once, not at the end of the frame, so that a rebuild or a count in
                // the same frame does not meet the old pieces.
                DestroyImmediate(piece);
            }
        }
    }

    // Raised by the boardComplete hook. Opening the editor may raise it too, so a test that counts
    // one step sets it back to 0 first.
    int completions = 0;
    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

// Captures the showcase board, writes it to the settings, empties the board, rebuilds it from the
// settings alone and captures it again. The two captures must agree bit for bit, row by row.
TEST_F(LevelStoreTest, EveryKindComesBackExactlyThroughTheSettings) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(blockbox::BoardScene::showcaseSceneName));
    Frames(2);
    Ref<LevelStore> store = Store();
    // Figures with a ramp walk of their own.
    float seed = 0.5f;
    for (const blockbox::PieceKind& kind : blockbox::PieceKinds::All()) {
        if (kind.figure == blockbox::PieceFigure::None) {
            continue;
        }
        for (auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
            if (piece->name == kind.name) {
                auto figure = piece->transformPtr()
                                  ->Find(kind.figureChild)
                                  ->GetComponent<blockbox::FigurePlacement>();
                // Gives each figure values of its own, so that rows mixed up in storage would
                // show. The first gets top (0.5, 1.25, -0.5) and bottom (-0.5, 0.1, 1.5), the next
                // starts from 0.87, and even kind ids are put on the ramp.
                figure->onRamp = kind.id % 2 == 0;
                figure->rampTop = {seed, 1.25f, -seed};
                figure->rampBottom = {-seed, 0.1f, seed * 3};
                seed += 0.37f;
            }
        }
    }
    const LevelRecord before = LevelStore::CaptureBoard();
    // A set drops duplicates, so several pieces of one kind cannot hide that another is absent.
    std::set<int> kinds(before.kinds.begin(), before.kinds.end());
    ASSERT_EQ(kinds.size(), blockbox::PieceKinds::All().size()) << "every kind is on the board";

    // The slot is set straight on the store, and CaptureLevel is expected to carry it into the
    // settings as the current slot.
    store->currentSlot = 12;
    store->CaptureLevel();
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), 12);
    // Keeps the stored text of the eight columns, to compare after the rebuilt board is captured a
    // second time.
    std::map<std::string, std::string> images;
    for (const char* suffix :
         {K::slotPositionsKey, K::slotRotationsKey, K::slotVector2Key, K::slotKindsKey,
          K::slotIntAKey, K::slotVector3AKey, K::slotVector3BKey, K::slotIntBKey}) {
        images[suffix] = PlayerPrefs::GetString(Key(12, suffix));
    }
    ClearBoard();
    store->RebuildLevel();
    EXPECT_EQ(store->pieceCount, before.count);

    const LevelRecord after = LevelStore::CaptureBoard();
    // Stops the test here on a mismatch, because the loop below uses the row numbers of the first
    // capture to index the second.
    ASSERT_EQ(after.count, before.count);
    for (std::size_t i = 0; i < before.kinds.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + ", kind " + std::to_string(before.kinds[i]));
        EXPECT_EQ(after.kinds[i], before.kinds[i]);
        EXPECT_TRUE(SameBits(after.positions[i], before.positions[i]));
        EXPECT_TRUE(SameBits(after.rotations[i], before.rotations[i]));
        EXPECT_TRUE(SameBits(after.paletteTexels[i].x, before.paletteTexels[i].x) &&
                    SameBits(after.paletteTexels[i].y, before.paletteTexels[i].y));
        EXPECT_EQ(after.faceCells[i], before.faceCells[i]);
        EXPECT_TRUE(SameBits(after.partVectorsA[i], before.partVectorsA[i]));
        EXPECT_TRUE(SameBits(after.partVectorsB[i], before.partVectorsB[i]));
        EXPECT_EQ(after.partValues[i], before.partValues[i]);
    }
    // Captured again, the settings hold the same images byte for byte.
    store->CaptureLevel();
    for (const auto& [suffix, image] : images) {
        EXPECT_EQ(PlayerPrefs::GetString(Key(12, suffix.c_str())), image) << suffix;
    }
}

TEST_F(LevelStoreTest, ARecordThatCannotBeBuiltWholeStillCompletes) {
    struct Case {
        const char* name;
        LevelRecord record;
        // The number of pieces expected on the board after opening, which can differ from the
        // record's own count.
        int pieces;
    };
    LevelRecord two;
    two.Append({0, 0.5f, 0}, {0.1f, 0.2f}, 0, 1, {}, {}, {}, 0);
    two.Append({1, -1.5f, 0}, {0.96f, 0.17f}, 9, 0, {}, {}, {}, 0);
    // The count is held apart from the columns, which is what lets a case below make the two
    // disagree.
    two.count = 2;
    LevelRecord unknown = two;
    unknown.kinds[1] = 5;  // no kind 5
    LevelRecord shortColumn = two;
    shortColumn.count = 3;  // the columns hold two rows
    LevelRecord empty;
    // A row of an unknown kind is dropped and the rest is built (2 rows give 1 piece). A count of
    // 3 over two rows builds 2. An empty record still gives 1 piece, so the board is never left
    // bare.
    const Case cases[] = {
        {"two pieces", two, 2},
        {"unknown kind", unknown, 1},
        {"short columns", shortColumn, 2},
        {"empty", empty, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The editor opens on slot 20 first and then switches to 21, so the record is read by
        // OpenSlot and not by the scene load.
        Ref<LevelStore> store = OpenEditor(20);
        c.record.WriteLevel(21);
        // Cleared after the editor has opened, so that the check below counts completions from
        // OpenSlot onwards.
        completions = 0;
        store->OpenSlot(21);
        Frames(2);
        EXPECT_EQ(Pieces(), c.pieces);
        EXPECT_EQ(store->pieceCount, c.pieces);
        EXPECT_GE(completions, 1) << "the back key is freed";
    }
    // The floor marker sits 0.2 below the lowest piece, in world space (board at y -0.5).
    Ref<LevelStore> store = OpenEditor(20);
    two.WriteLevel(22);
    store->OpenSlot(22);
    Frames(1);
    auto marker = GameObject::FindWithTag(blockbox::LevelNames::floorMarkerTag);
    // The second row, at -1.5, is the lowest, which puts the marker at -2.2.
    EXPECT_NEAR(marker->transformPtr()->position().y, -0.5f - 1.5f - 0.2f, 1e-5f);
}

// One row of the slot choice: the settings before the save, then the slot and counters expected
// after it. Rows that leave out the last field use a ring of 48.
struct SaveCase {
    const char* name;
    int current;
    int lastSlot;
    int ringCounter;
    std::vector<int> unused;  // user slots 2..lastSlot not in use
    int written;
    int lastSlotAfter;
    int ringCounterAfter;
    int ringSize = 48;
};

TEST_F(LevelStoreTest, ASaveChoosesTheCurrentAFreeANewOrTheRingSlot) {
    // A real current slot is saved in place. From slot -1 or 0, a free slot is taken first, then a
    // new one (10 becomes 11), and once the last slot has reached 48 the ring counter decides.
    // Counter 48 writes slot 48 and jumps to 56, which stands for slot 8 (56 - 48), so this wrap
    // passes over slots 1 to 7.
    const SaveCase cases[] = {
        {"current slot", 7, 10, 8, {}, 7, 10, 8},
        {"free slot from scratch", -1, 10, 8, {5}, 5, 10, 8},
        {"new slot", -1, 10, 8, {}, 11, 11, 8},
        {"ring at 47", 0, 48, 47, {}, 47, 48, 48},
        {"ring at 48", 0, 48, 48, {}, 48, 48, 56},
        {"ring after 48", 0, 48, 56, {}, 8, 48, 57},
        {"ring from 2", -1, 48, 2, {}, 2, 48, 3},
        // No starter levels installed: no ring yet, so a new slot (the thumbnail's too).
        {"no ring yet", 0, 0, 0, {}, 1, 1, 0, 0},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Used flags and counters of the previous case would otherwise change which slot looks
        // free.
        PlayerPrefs::DeleteAll();
        Ref<LevelStore> store = OpenEditor(c.current);
        // Written after the editor has opened, so nothing done while opening can alter the numbers
        // under test.
        PlayerPrefs::SetInt(K::lastSlotKey, c.lastSlot);
        PlayerPrefs::SetInt(K::ringSizeKey, c.ringSize);
        PlayerPrefs::SetInt(K::ringCounterKey, c.ringCounter);
        // Marks slots 2 up to the last as used, except the listed ones. With a last slot of 0 the
        // loop does nothing.
        for (int i = 2; i <= c.lastSlot; ++i) {
            PrefsStore::SetBool(Key(i, K::slotUsedKey),
                                std::find(c.unused.begin(), c.unused.end(), i) == c.unused.end());
        }
        // OpenEditor marked slot 7 done in the first case. Turning it off here lets the check
        // below show that saving in place does not set it again.
        PrefsStore::SetBool(Key(7, K::slotDoneKey), false);
        // Asked before the save, and it must not move the counters itself, since Save has to land
        // on the same slot.
        EXPECT_EQ(LevelStore::NextSaveSlot(c.current), c.written);
        store->Save();
        EXPECT_EQ(store->lastSavedSlot, c.written);
        // The default of -1 tells a count that was never written from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(Key(c.written, K::slotCountKey), -1), 1) << "the start piece";
        EXPECT_EQ(PlayerPrefs::GetInt(K::lastSlotKey), c.lastSlotAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(K::ringCounterKey), c.ringCounterAfter);
        // The editor stays on its slot.
        EXPECT_EQ(store->currentSlot, c.current);
        EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), c.current);
        if (c.current == 7) {
            EXPECT_FALSE(PrefsStore::GetBool(Key(7, K::slotDoneKey))) << "flags untouched";
        } else {
            EXPECT_TRUE(PrefsStore::GetBool(Key(c.written, K::slotUsedKey)));
        }
    }
    // The scratch save leaves the editor in the scratch slot, with a time stamp.
    Ref<LevelStore> store = OpenEditor(3);
    // Unlike Save, this moves the editor to the slot it wrote, in the store and in the settings.
    store->SaveScratch();
    EXPECT_EQ(store->currentSlot, -1);
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), -1);
    EXPECT_GT(PrefsStore::GetLong(blockbox::LevelNames::scratchSavedTimeKey), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Key(-1, K::slotCountKey), -1), 1);
}

// Both restores have a lower bound: a stored camera size of 1.5 comes back as 4 and a controller
// value of 12 as 20, while 6 and 35 pass unchanged. A stored 0 also ends at the lower bound.
TEST_F(LevelStoreTest, RestoresClampTheCameraSizeAndTheControllerValue) {
    struct Case {
        float storedSize, size, storedValue, value;
    };
    for (Case c : {Case{1.5f, 4.0f, 12.0f, 20.0f}, Case{6.0f, 6.0f, 35.0f, 35.0f},
                   Case{0.0f, 4.0f, 0.0f, 20.0f}}) {
        Ref<LevelStore> store = OpenEditor(4);
        // Stored after the editor has opened, then applied by calling the two restores directly.
        PlayerPrefs::SetFloat(Key(4, K::slotCameraSizeKey), c.storedSize);
        PlayerPrefs::SetFloat(Key(4, K::slotControllerValueKey), c.storedValue);
        store->RestoreCameraSize();
        store->RestoreControllerValue();
        EXPECT_EQ(
            GameObject::FindWithTag(N::boardCameraTag)->GetComponent<Camera>()->orthographicSize,
            c.size);
        EXPECT_EQ(EditorState::instance->controllerValue, c.value);
    }
}

// The name and the flag are set before the load, because the import happens while the scene opens.
// On failure the flag is still cleared, so the next load does not try again, and the player gets
// one start piece.
TEST_F(LevelStoreTest, AFailedImportOpensAnEmptyBoardAndIsServed) {
    PlayerPrefs::SetString(K::predefinedNameKey, "NoSuchLevel");
    K::importOnStart = true;
    ASSERT_TRUE(SceneManager::LoadSceneNow(blockbox::BoardScene::sceneName));
    Frames(2);
    EXPECT_FALSE(K::importOnStart);
    EXPECT_EQ(Pieces(), 1);
    EXPECT_TRUE(EditorState::instance->levelReady);
    // A failed import must not leave a half-written level in its slot.
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(K::importSlot, K::slotCountKey)));
    EXPECT_GE(completions, 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "NoSuchLevel"));
}

// The successful path: the level is written to the import slot, which becomes the current one, and
// the board and the camera size follow from it.
TEST_F(LevelStoreTest, ANamedLevelIsImportedIntoItsSlotOnce) {
    PlayerPrefs::SetString(K::predefinedNameKey, "Castle");
    K::importOnStart = true;
    ASSERT_TRUE(SceneManager::LoadSceneNow(blockbox::BoardScene::sceneName));
    Frames(3);
    EXPECT_FALSE(K::importOnStart) << "served";
    EXPECT_EQ(Pieces(), 22);
    EXPECT_EQ(Store()->currentSlot, K::importSlot);
    EXPECT_EQ(PlayerPrefs::GetInt(Key(K::importSlot, K::slotCountKey)), 22);
    EXPECT_EQ(GameObject::FindWithTag(N::boardCameraTag)->GetComponent<Camera>()->orthographicSize,
              7.0f);
    EXPECT_TRUE(EditorState::instance->levelReady);
}

TEST_F(LevelStoreTest, TheGuidedRoundRunsUntilItsThirdStart) {
    int rounds = 0;
    // The stub counts the starts and never ends a round, so readyToOpen stays false in the cases
    // that begin one.
    LevelStoreLinks::Get().beginRound = [&] {
        ++rounds;
        return true;
    };
    struct Case {
        int playCount;
        bool done;
        bool round;
        bool doneAfter;
    };
    // Play counts 0 and 2 still start the round. At 3 it is skipped and the slot is marked done,
    // and a slot already done skips it even at count 1.
    for (Case c : {Case{0, false, true, false}, Case{2, false, true, false},
                   Case{3, false, false, true}, Case{1, true, false, true}}) {
        rounds = 0;
        // The settings are written by hand here because OpenEditor would mark the slot done and
        // rule out the round.
        PlayerPrefs::SetInt(K::currentSlotKey, 6);
        PlayerPrefs::SetInt(Key(6, K::slotPlayCountKey), c.playCount);
        PrefsStore::SetBool(Key(6, K::slotDoneKey), c.done);
        ASSERT_TRUE(SceneManager::LoadSceneNow(blockbox::BoardScene::sceneName));
        Frames(5);
        EXPECT_EQ(rounds, c.round ? 1 : 0) << "play count " << c.playCount;
        EXPECT_EQ(PrefsStore::GetBool(Key(6, K::slotDoneKey)), c.doneAfter);
        EXPECT_EQ(EditorState::instance->readyToOpen, !c.round) << "play count " << c.playCount;
    }
}

TEST_F(LevelStoreTest, LeavingWhileARoundPlaysSavesNothing) {
    Ref<LevelStore> store = OpenEditor(5);
    EditorState::instance->roundPlaying = true;
    // The same routine runs twice with only roundPlaying changed, so the missing scratch record in
    // the first run is due to that flag.
    store->StartCoroutine(store->AutosaveRoutine());
    Frames(1);
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(-1, K::slotCountKey)));
    EditorState::instance->roundPlaying = false;
    store->StartCoroutine(store->AutosaveRoutine());
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(Key(-1, K::slotCountKey), -1), 1);
    // The autosave fills the scratch slot but leaves the editor on its own slot, unlike
    // SaveScratch.
    EXPECT_EQ(store->currentSlot, 5);
}

TEST_F(LevelStoreTest, ATemplateBuildsStartAndBasePiecesAndAlwaysUnlocks) {
    Ref<LevelStore> store = OpenEditor(4);
    auto loader = GameObject::Create("Templates")->AddComponent<blockbox::TemplateWorldLoader>();
    Frames(1);
    const std::string header =
        "Marker;height=25\nCamera;Controller;zoom=20\nCamera;size=5\nLevel;number=0\n";
    // The three rows have kinds 0, 27 and 9. The number after the kind is the face cell, so the
    // first row should show cell 3.
    loader->templateText = header +
                           "Block;0;0.5;0;0.3;0.4;0;3;0;90;0;0;0;0;0;0;0;0\n"
                           "BlockBase;1;0.5;0;0.3;0.4;27;0;0;0;0;0;0;0;0;0;0;0\n"
                           "ShapeGround;0;-2;0;0.3;0.4;9;0;0;0;0;0;0;0;0;0;0;0\n";
    // Locked before the load, so that finding it unlocked afterwards proves the loader released
    // it.
    EditorState::instance->inputLocked = true;
    loader->LoadTemplate();
    Frames(1);
    EXPECT_EQ(Pieces(), 2) << "only kinds 0 and 27 are made";
    auto start = GameObject::Find(BoardNames::pieceTag);
    EXPECT_EQ(start->GetComponent<blockbox::PieceFaceTexture>()->GetCell(), 3);
    EXPECT_FALSE(EditorState::instance->inputLocked);
    // The lowest line counts although its kind is not made.
    auto marker = GameObject::FindWithTag(blockbox::LevelNames::floorMarkerTag);
    // The unbuilt third row lies at y -2, so the marker is expected at -2.7 and not below the
    // pieces at 0.5.
    EXPECT_NEAR(marker->transformPtr()->position().y, -0.5f - 2.0f - 0.2f, 1e-5f);

    // This row breaks off after two fields, and the second is not a number. The load must log the
    // error and still release the lock.
    loader->templateText = header + "Block;0;x\n";
    EditorState::instance->inputLocked = true;
    loader->LoadTemplate();
    EXPECT_FALSE(EditorState::instance->inputLocked)
        << "a broken template leaves the editor usable";
    EXPECT_TRUE(log.Contains(LogType::Error, "TemplateWorldLoader"));
}

}  // namespace
