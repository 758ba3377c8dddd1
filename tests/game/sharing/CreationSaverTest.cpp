// The local save: the framing rule, the slot a save's thumbnail, export file and record
// share, the export file's content, the thumbnail-only mode and a failing chain that
// leaves the editor unlocked.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/JsonCodec.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelRecord.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelThumbnailCache.h"
#include "game/levels/LevelThumbnails.h"
#include "game/levels/PieceRecord.h"
#include "game/sharing/BoardFraming.h"
#include "game/sharing/CreationSaver.h"
#include "game/sharing/SharingNames.h"
#include "tests/game/sharing/SharingFixture.h"

namespace {

using namespace engine;
using blockbox::BackKeyController;
using blockbox::BoardFraming;
using blockbox::BoardNames;
using blockbox::BoardObjectNames;
using blockbox::CreationSaver;
using blockbox::EditorState;
using blockbox::FeedbackPopup;
using blockbox::FramingBox;
using blockbox::LevelNames;
using blockbox::LevelRecord;
using blockbox::LevelStore;
using blockbox::LevelThumbnailCache;
using blockbox::LevelThumbnails;
using blockbox::PrefsStore;
using blockbox::SettingsKeys;
using blockbox::SharingNames;

// An orthographic camera at z = -10 looking along +z.
Ref<Camera> OrthoCamera(float size) {
    // Placed ten units in front of the board's plane, so pieces near z = 0 lie ahead of it. The
    // orthographic size is half the view's height in world units.
    auto object = GameObject::Create("Camera");
    object->transform()->SetPosition(Vector3(0, 0, -10));
    auto camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = size;
    return camera;
}

struct FramingCase {
    std::string name;
    // Two opposite corners in world space; the cases give the larger one first. Two equal corners
    // stand for an empty board.
    FramingBox box;
    float startSize;
    float endSize;
};

class FramingTest : public sharingtest::SharingTest {};

// Growing from size 1 with a half height of 2 needs a size above 6, so the camera passes 3 and 5,
// fits at 7 and takes one more step to 9. A box that fits at 10 still ends at 12.
TEST_F(FramingTest, GrowsInStepsOfTwoUntilTheBoxSitsInTheMiddleThirdPlusOneStep) {
    // 2048 x 1536: the middle third spans a third of the view's height, so a box of half
    // height k fits once size > 3k (the view's half height is the size).
    const std::vector<FramingCase> cases = {
        {"empty board: the origin fits at once", {Vector3(), Vector3()}, 5, 7},
        {"already fits, still one step", {Vector3(1, 1, 0), Vector3(-1, -1, 0)}, 10, 12},
        {"needs growing", {Vector3(2, 2, 0), Vector3(-2, -2, 0)}, 1, 9},
    };
    for (const auto& c : cases) {
        // Clears the previous row's camera, so each row starts with a world that holds only its
        // own.
        Player::ResetWorld();
        Ref<Camera> camera = OrthoCamera(c.startSize);
        int steps = BoardFraming::ZoomOutToFit(*camera, *camera, c.box,
                                               BoardFraming::MiddleThird(2048, 1536));
        EXPECT_GT(steps, 0) << c.name;
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.endSize) << c.name;
    }
}

TEST_F(FramingTest, ACameraThatNeverFitsStopsAtTheStepLimit) {
    Ref<Camera> camera = OrthoCamera(1);
    // Projected by a perspective camera, growing the board camera changes nothing.
    auto eye = GameObject::Create("Eye")->AddComponent<Camera>();
    // The measuring camera is not the one being resized, and the box reaches 500 units each way
    // from only one unit off, so no number of steps can make it fit.
    eye->transform()->SetPosition(Vector3(0, 0, -1));
    FramingBox huge{Vector3(500, 500, 0), Vector3(-500, -500, 0)};
    EXPECT_EQ(
        BoardFraming::ZoomOutToFit(*camera, *eye, huge, BoardFraming::MiddleThird(2048, 1536)), -1);
    // The limit is reached by taking each allowed step of two. The result of -1 tells the caller
    // that the box never fitted, but the size has still grown.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1 + 2.0f * SharingNames::maxFramingSteps);
}

// Sets up a rendered scene with a board camera, a turned board, the editor's state and store, the
// saver and the back key's controller. Tests add pieces, choose a slot through the store and then
// save.
class CreationSaverTest : public sharingtest::RenderedSharingTest {
protected:
    void SetUp() override {
        RenderedSharingTest::SetUp();
        // Size 4 is relied on later: the export file must hold it, and the camera must return to
        // it after the picture is taken.
        camera = OrthoCamera(4);
        camera->gameObject()->tag = BoardObjectNames::boardCameraTag;
        board = GameObject::Create("Board");
        board->tag = SharingNames::pivotTag;
        // Starts the board off level, so that the check for a level board after a save has
        // something to detect.
        board->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
        auto manager = GameObject::Create(BoardObjectNames::managerObjectName);
        state = manager->AddComponent<EditorState>();
        store = manager->AddComponent<LevelStore>();
        store->SetEnabled(false);  // no slot opening: the test sets the keys
        saver = GameObject::Create(SharingNames::saverObjectName)->AddComponent<CreationSaver>();
        keeper = GameObject::Create("BackKey")->AddComponent<BackKeyController>();
        keeper->loading = false;
        Frame();
    }
    // Gives a plain cube the name, tag and parent of a board piece. The second texture coordinates
    // are the same at each vertex, so the export file must show 0.25 and 0.75 whichever vertex it
    // reads.
    void AddPiece(const Vector3& at) {
        auto piece = GameObject::CreatePrimitive(PrimitiveType::Cube);
        piece->name = BoardNames::kind1Name;
        piece->tag = BoardNames::pieceTag;
        piece->transform()->SetParent(board->transform());
        piece->transform()->SetLocalPosition(at);
        auto mesh = piece->GetComponent<MeshFilter>()->mesh();
        mesh->SetUV2(std::vector<Vector2>(mesh->vertexCount(), Vector2(0.25f, 0.75f)));
    }
    // A save is spread over several frames. Two seconds of game time must cover the whole chain,
    // whether it succeeds or stops early.
    void SaveAndWait() {
        saver->Save();
        Seconds(2.0f);
    }
    // Binary mode keeps the bytes as written, with no conversion of line ends on any platform.
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Ref<Camera> camera;
    Ref<GameObject> board;
    Ref<EditorState> state;
    Ref<LevelStore> store;
    Ref<CreationSaver> saver;
    Ref<BackKeyController> keeper;
};

// One state of the slot settings and the slot a save must choose from it. An empty usedSlots means
// that all slots from 2 to lastSlot are in use.
struct SlotCase {
    std::string name;
    int currentSlot;
    int lastSlot;
    int ringSize;
    int ringCounter;
    std::vector<int> usedSlots;
    int expectedSlot;
};

// The rows follow the order of choice: an open level keeps its slot, then a free slot below the
// last one is filled, then a new slot is added while the last is under the ring size. Once slot 48
// of 48 is reached and none is free, the ring counter names the slot to overwrite. Each row
// expects a different slot, so files left by an earlier row cannot satisfy a later one.
TEST_F(CreationSaverTest, ThumbnailExportAndRecordLandInTheSameSlot) {
    const std::vector<SlotCase> cases = {
        {"the current slot 5", 5, 9, 48, 0, {2, 3, 4, 5, 6, 7, 8, 9}, 5},
        {"the free slot 4 among 2 to 7", -1, 7, 48, 0, {2, 3, 5, 6, 7}, 4},
        {"the ring at counter 8", -1, 48, 48, 8, {}, 8},
        {"the ring at counter 48", -1, 48, 48, 48, {}, 48},
        {"a new slot after 12", -1, 12, 48, 0, {}, 13},
    };
    AddPiece(Vector3(0, 0.5f, 0));
    AddPiece(Vector3(1, 0.5f, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the used flags, records and stored pictures of the row before, which would
        // otherwise change the choice of slot.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(SettingsKeys::lastSlotKey, c.lastSlot);
        PlayerPrefs::SetInt(SettingsKeys::ringSizeKey, c.ringSize);
        PlayerPrefs::SetInt(SettingsKeys::ringCounterKey, c.ringCounter);
        // Saved levels start at slot 2, so the flags do too.
        for (int slot = 2; slot <= c.lastSlot; ++slot) {
            bool used = c.usedSlots.empty() || std::find(c.usedSlots.begin(), c.usedSlots.end(),
                                                         slot) != c.usedSlots.end();
            PrefsStore::SetBool(std::to_string(slot) + SettingsKeys::slotUsedKey, used);
        }
        // Set directly because the store is disabled. A value of -1 means that no saved slot is
        // open, which sends the choice on to the free slots and the ring.
        store->currentSlot = c.currentSlot;
        SaveAndWait();
        EXPECT_EQ(saver->lastSlot, c.expectedSlot);
        // The saver and the store each keep the slot they used. Both are compared, since a
        // difference would put the record and its picture in separate slots.
        EXPECT_EQ(store->lastSavedSlot, c.expectedSlot) << "the record's slot";
        EXPECT_EQ(LevelRecord::Read(c.expectedSlot).count, 2);
        EXPECT_TRUE(std::filesystem::exists(CreationSaver::ThumbnailPath(c.expectedSlot)));
        EXPECT_TRUE(std::filesystem::exists(CreationSaver::ExportPath(c.expectedSlot)));
        // The browser finds the new picture where it looks for this slot's.
        ASSERT_TRUE(keeper->IsThumbnailLoaded(c.expectedSlot - 2));
        // The browser's list starts at slot 2, hence the index of slot minus 2. The width is an
        // integer division: 2048 / 3 gives 682.
        EXPECT_EQ(keeper->GetThumbnail(c.expectedSlot - 2)->width(), 2048 / 3);
        // Both ways of asking must lead to the same picture, so a save cannot update one and leave
        // the other stale.
        EXPECT_EQ(LevelThumbnailCache::Get(c.expectedSlot),
                  keeper->GetThumbnail(c.expectedSlot - 2));
        auto stored = LevelThumbnails::Load(c.expectedSlot);
        ASSERT_TRUE(stored) << "the settings keep the picture too";
        EXPECT_EQ(stored->width(), 2048 / 3);
        // The save must release both locks, the one held in the editor's state and the one kept in
        // the settings.
        EXPECT_FALSE(state->inputLocked);
        EXPECT_FALSE(PrefsStore::GetBool(SettingsKeys::lockBlockKey));
        EXPECT_FALSE(saver->busy);
    }
}

TEST_F(CreationSaverTest, ASavedSlotReplacesItsCachedPictureAndANewSlotJoinsTheEnd) {
    AddPiece(Vector3(0, 0.5f, 0));
    PlayerPrefs::SetInt(SettingsKeys::lastSlotKey, 12);
    PlayerPrefs::SetInt(SettingsKeys::ringSizeKey, 48);
    for (int slot = 2; slot <= 12; ++slot) {
        PrefsStore::SetBool(std::to_string(slot) + SettingsKeys::slotUsedKey, true);
    }
    // The browser has shown slots 9 to 12 with small pictures.
    for (int slot = 9; slot <= 12; ++slot) {
        // Four pixels wide against 682 for a saved picture, so the width alone tells an old entry
        // from a replaced one.
        LevelThumbnailCache::Set(New<Texture2D>(4, 4, TextureFormat::RGB24, false), slot);
    }
    store->currentSlot = 10;
    SaveAndWait();
    EXPECT_EQ(LevelThumbnailCache::Get(10)->width(), 2048 / 3) << "slot 10 shows the new save";
    EXPECT_EQ(LevelThumbnailCache::Get(9)->width(), 4);
    EXPECT_EQ(LevelThumbnailCache::Get(11)->width(), 4);
    // Saving from the scratch slot has to find a slot of its own. Slots 2 to 12 are all in use and
    // 12 is below the ring size of 48, so the save goes to 13.
    store->currentSlot = LevelRecord::ScratchSlot;
    SaveAndWait();
    EXPECT_EQ(saver->lastSlot, 13);
    // Slots 2 to 8 were never given a picture here, yet they keep their places in the count; slot
    // 13 therefore lands at index 13 - 2 = 11.
    EXPECT_EQ(keeper->ThumbnailCount(), 12) << "slot 13 at index 11, the end";
    EXPECT_EQ(LevelThumbnailCache::Get(13)->width(), 2048 / 3);
    EXPECT_EQ(LevelThumbnailCache::Get(12)->width(), 4);
}

TEST_F(CreationSaverTest, TheBackKeyWaitsFromTheSaveUntilTheRecordIsWritten) {
    AddPiece(Vector3(0, 0.5f, 0));
    store->currentSlot = 5;
    saver->Save();
    EXPECT_TRUE(keeper->saving);
    int frames = 0;
    // Looks at the flag before each frame up to the one that writes the record, so a gap of a
    // single frame would fail. The limit of 240 frames ends the loop if the record is never
    // written.
    while (store->lastSavedSlot != 5 && frames < 240) {
        EXPECT_TRUE(keeper->saving) << "frame " << frames;
        Frame();
        ++frames;
    }
    EXPECT_EQ(store->lastSavedSlot, 5);
    // Checked with no further frame, so the key must be released by the time the record's slot is
    // visible.
    EXPECT_FALSE(keeper->saving);
}

TEST_F(CreationSaverTest, ThePreviewFliesBackToWhatOpenedTheLevelAndTheMenuFollows) {
    // A static can be used by the lambda without a capture, so the registered scene holds no
    // reference to a local that is gone after the test. It is reset because its value outlives a
    // repeated run.
    static bool menuBuilt = false;
    menuBuilt = false;
    SceneManager::RegisterScene(blockbox::FoundationNames::menuSceneName, [] { menuBuilt = true; });
    auto popup = GameObject::Create("Popup")->AddComponent<FeedbackPopup>();
    // Stands for the place on screen from which the level was opened; the flight target below must
    // equal it.
    popup->returnPoint = Vector3(0.2f, 0.1f, 0);
    auto preview = GameObject::Create("Preview");
    state->snapshotImage = preview->AddComponent<Image>();
    // Hidden at the start, so its becoming active marks the moment at which the save shows the
    // preview.
    preview->SetActive(false);
    AddPiece(Vector3(0, 0.5f, 0));
    store->currentSlot = 5;
    saver->Save();
    int frames = 0;
    while (!preview->activeSelf() && frames < 240) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(preview->activeSelf()) << "the preview shows";
    EXPECT_EQ(popup->popupObject, preview);
    EXPECT_EQ(popup->flightTarget, Vector3(0.2f, 0.1f, 0));
    // The loop above stops in the first frame that shows the preview, early enough to catch a menu
    // loaded before the flight.
    EXPECT_FALSE(menuBuilt) << "the flight comes first";
    // 0.1 s of delay and 0.5 s of flight; the load happens at the frame's end.
    Seconds(0.7f);
    EXPECT_TRUE(menuBuilt);
}

TEST_F(CreationSaverTest, TheThumbnailIsASquareJpegOfAThirdOfTheWidth) {
    AddPiece(Vector3(0, 0.5f, 0));
    store->currentSlot = 3;
    SaveAndWait();
    // Reading the file back proves that it is a complete picture which can be decoded, not merely
    // that a file exists.
    auto picture = Texture2D::LoadFromFile(CreationSaver::ThumbnailPath(3));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 2048 / 3);
    EXPECT_EQ(picture->height(), 2048 / 3);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f) << "the camera's size comes back";
    // The 30 degree turn from SetUp has a quaternion y of sin(15°), about 0.259, so a board left
    // turned would fail clearly.
    EXPECT_NEAR(board->transform()->rotation().y, 0.0f, 1e-6f) << "the board stays level";
    EXPECT_TRUE(SettingsKeys::previewReturned);
}

TEST_F(CreationSaverTest, TheExportFileHoldsTheInfoAndOnePieceLinePerPiece) {
    // Stored before the save, because the export takes the user's id from the settings.
    PlayerPrefs::SetString(LevelNames::userIdKey, "kid-7");
    AddPiece(Vector3(0, 0.5f, 0));
    AddPiece(Vector3(1, 0.5f, 0));
    AddPiece(Vector3(2, 0.5f, 0));
    state->controllerValue = 20;
    store->currentSlot = 6;
    SaveAndWait();
    auto json = blockbox::JsonCodec::Parse(ReadText(CreationSaver::ExportPath(6)));
    ASSERT_TRUE(json.IsObject());
    const auto* info = json.AsObject().Find(LevelNames::levelInfoKey);
    ASSERT_TRUE(info && info->IsObject());
    // Pins the exact number of info entries, so adding or dropping one in the export must be
    // matched here.
    EXPECT_EQ(info->AsObject().size(), 7u);
    EXPECT_EQ(info->AsObject().Find(SharingNames::userIdJsonKey)->AsString(), "kid-7");
    EXPECT_DOUBLE_EQ(info->AsObject().Find(LevelNames::controllerValueKey)->AsDouble(), 20.0);
    EXPECT_DOUBLE_EQ(info->AsObject().Find(LevelNames::cameraSizeKey)->AsDouble(), 4.0);
    const auto* pieces = json.AsObject().Find(LevelNames::levelPiecesKey);
    ASSERT_TRUE(pieces && pieces->IsObject());
    ASSERT_EQ(pieces->AsObject().size(), 3u);
    // Piece lines are keyed by number as text, counted from 1 and not from 0.
    for (const char* key : {"1", "2", "3"}) {
        const std::string& line = pieces->AsObject().Find(key)->AsString();
        auto fields = blockbox::PieceRecord::Split(line);
        // Stops here on a short line, since the checks below index into the fields.
        ASSERT_EQ(fields.size(), 18u) << line;
        EXPECT_EQ(fields[0], BoardNames::kind1Name);
        // Fields 4 and 5 are the texture coordinates set by AddPiece, written in their short
        // decimal form.
        EXPECT_EQ(fields[4], "0.25");
        EXPECT_EQ(fields[5], "0.75");
        EXPECT_EQ(fields[6], "1");
    }
}

TEST_F(CreationSaverTest, ThumbnailOnlyWritesNothing) {
    AddPiece(Vector3(0, 0.5f, 0));
    saver->skipFiles = true;
    store->currentSlot = 4;
    SaveAndWait();
    EXPECT_FALSE(saver->busy);
    // The picture is still taken and kept in memory for the caller; only the folder stays empty.
    EXPECT_TRUE(sharingtest::FilesUnder(CreationSaver::FolderPath()).empty());
    EXPECT_FALSE(saver->thumbnailBytes.empty());
}

TEST_F(CreationSaverTest, AFailedSaveLeavesTheEditorUnlocked) {
    AddPiece(Vector3(0, 0.5f, 0));
    // Removed at once, before Save runs, so the chain meets the missing camera on its first use of
    // it.
    Object::DestroyImmediate(camera->gameObject());  // no board camera
    store->currentSlot = 4;
    SaveAndWait();
    // Whatever the save set at its start must be undone on the failing path too. A flag left on
    // would keep the editor or the back key locked with no save running to release it.
    EXPECT_FALSE(saver->busy);
    EXPECT_FALSE(saver->capturing);
    EXPECT_FALSE(state->inputLocked);
    EXPECT_FALSE(PrefsStore::GetBool(SettingsKeys::lockBlockKey));
    EXPECT_FALSE(std::filesystem::exists(CreationSaver::ThumbnailPath(4)));
    EXPECT_FALSE(keeper->saving) << "the back key works again";
    // The failure is reported in the log, so it is neither silent nor allowed to escape into the
    // frame loop.
    EXPECT_TRUE(log.Contains(LogType::Error, "the save stopped"));
}

}  // namespace
