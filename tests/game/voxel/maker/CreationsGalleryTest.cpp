// The gallery side of the build screen: saves into the next slot (at most 51), the creature
// spawned for a save, the second category's slot 0, the thumbnail files and the tiles that
// show them (a missing or broken picture shows the placeholder).
#include <filesystem>
#include <fstream>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/PrefsStore.h"
#include "game/voxel/maker/AnimatedCreature.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaves.h"
#include "tests/game/voxel/maker/MakerFixture.h"
#include "tests/game/voxel/maker/WorkshopRig.h"

using namespace engine;
using namespace blockbox;
namespace fs = std::filesystem;

namespace {

// Holds a complete build screen for each test. The preview panel's outro is replaced by a counter,
// so a test can tell how often the screen was left.
class CreationsGalleryTest : public makertest::MakerTest {
protected:
    void SetUp() override {
        MakerTest::SetUp();
        rig = makertest::WorkshopRig::Make();
        // The callback captures the fixture and counts into outros, so it must not be called after
        // the fixture is gone.
        rig.gallery->previewPanel->outro = [this] { ++outros; };
    }
    // Runs a save to its end (0.5 s wait, thumbnail, outro).
    void Save() {
        rig.gallery->SaveModel();
        Seconds(1.2f);
    }
    // Looks only at the first category's keys; the second category stores under SecondCategoryKey.
    static bool HasPart(int slot, const char* part) {
        return PlayerPrefs::HasKey(ModelSaves::PartKey(slot, part));
    }

    makertest::WorkshopRig rig;
    int outros = 0;
};

}  // namespace

TEST_F(CreationsGalleryTest, ASaveStoresEveryPartUnderTheNextSlotWithOneThumbnail) {
    // The stored count also gives the next slot: with 50 saved, the model goes to slot 51, the
    // last one allowed. Only the count is set here, so slot 50 has no data, and a part or picture
    // found there would mean the save was one slot off.
    PlayerPrefs::SetInt(MakerNames::savedModelCountKey, 50);
    Save();
    EXPECT_EQ(ModelSaves::SavedModelCount(), 51);
    EXPECT_TRUE(HasPart(51, "Lower"));
    EXPECT_TRUE(HasPart(51, "Upper"));
    EXPECT_FALSE(HasPart(50, "Lower"));
    EXPECT_TRUE(fs::exists(ModelSaves::ThumbnailPath(false, 51)));
    EXPECT_FALSE(fs::exists(ModelSaves::ThumbnailPath(false, 50)));
    EXPECT_EQ(outros, 1);
    EXPECT_TRUE(PrefsStore::GetBool(MakerNames::finishedKey));
    // The model came to life as a creature of its slot.
    ASSERT_EQ(rig.persistent->spawnedEntries.size(), 1u);
    // The creature's object is named after the count key followed by the slot number, and the
    // component below it carries the same slot.
    Ref<GameObject> entry = rig.persistent->spawnedEntries[0];
    EXPECT_EQ(entry->name, std::string(MakerNames::savedModelCountKey) + "51");
    EXPECT_EQ(entry->GetComponentInChildren<AnimatedCreature>(true)->slot, 51);
}

TEST_F(CreationsGalleryTest, AFullStoreSavesNothingAndLeavesAtOnce) {
    PlayerPrefs::SetInt(MakerNames::savedModelCountKey, 51);
    // Calls SaveModel directly instead of Save, because the point is the timing: the outro has to
    // run within three frames, without the 0.5 s wait of a real save.
    rig.gallery->SaveModel();
    Frame(3);
    EXPECT_EQ(outros, 1);
    // Waits as long as a real save takes, so that a save starting late would show up in the checks
    // below.
    Seconds(1.2f);
    EXPECT_EQ(ModelSaves::SavedModelCount(), 51);
    EXPECT_FALSE(HasPart(52, "Lower"));
    EXPECT_TRUE(rig.persistent->spawnedEntries.empty());
    // Slot 51 counts as used only through the number set above, so a picture there could come only
    // from this call.
    EXPECT_FALSE(fs::exists(ModelSaves::ThumbnailPath(false, 51)));
}

TEST_F(CreationsGalleryTest, TheSecondCategoryAlwaysSavesSlotZeroAndSpawnsNoCreature) {
    PrefsStore::SetBool(MakerNames::modelCategoryKey, true);
    for (int save = 0; save < 2; ++save) {
        // Changes a different voxel before each save, so the second save has a changed model to
        // store. It still goes to slot 0 and replaces the first.
        rig.parts[1]->GetCurrentFrame()->Voxels[save] = Voxel();
        Save();
    }
    EXPECT_TRUE(PlayerPrefs::HasKey(ModelSaves::SecondCategoryKey(0, "Upper")));
    EXPECT_FALSE(PlayerPrefs::HasKey(ModelSaves::SecondCategoryKey(1, "Upper")));
    // This category leaves the saved model count alone, so it takes no slot from the 51 of the
    // first one.
    EXPECT_EQ(ModelSaves::SavedModelCount(), 0);
    EXPECT_TRUE(rig.persistent->spawnedEntries.empty());
    // The first argument of ThumbnailPath selects the category. Slot 0 of the two categories has
    // separate files, and only the second category's may exist.
    EXPECT_TRUE(fs::exists(ModelSaves::ThumbnailPath(true, 0)));
    EXPECT_FALSE(fs::exists(ModelSaves::ThumbnailPath(false, 0)));
    EXPECT_EQ(outros, 2);
}

TEST_F(CreationsGalleryTest, FinishingWithoutAThumbnailOnlySetsTheFinishedFlag) {
    rig.gallery->FinishSkippingThumbnail();
    Seconds(0.5f);
    EXPECT_TRUE(PrefsStore::GetBool(MakerNames::finishedKey));
    // This way of finishing does not run the outro, unlike a normal save or a full store.
    EXPECT_EQ(outros, 0);
    EXPECT_FALSE(fs::exists(ModelSaves::ThumbnailPath(false, 0)));
}

TEST_F(CreationsGalleryTest, ShowPanelShowsOnePanelAndRecordsEveryMode) {
    rig.gallery->panelA = GameObject::Create("A");
    rig.gallery->panelB = GameObject::Create("B");
    rig.gallery->panelC = GameObject::Create("C");
    // Modes 2 and 0 share panel A, 1 and 4 share panel B, and 3 has panel C. Going from 2 to 0
    // keeps the same panel on screen, yet the mode and the previous mode must still be updated.
    const struct {
        int mode;
        bool a, b, c;
    } cases[] = {{2, true, false, false},
                 {0, true, false, false},
                 {1, false, true, false},
                 {4, false, true, false},
                 {3, false, false, true}};
    // The first row is checked against whatever mode the gallery starts in; after that, each row's
    // mode is the next row's previous one.
    int previous = rig.gallery->panelMode;
    for (const auto& c : cases) {
        rig.gallery->ShowPanel(c.mode);
        EXPECT_EQ(rig.gallery->previousPanelMode, previous);
        EXPECT_EQ(rig.gallery->panelMode, c.mode);
        EXPECT_EQ(rig.gallery->panelA->activeSelf(), c.a) << c.mode;
        EXPECT_EQ(rig.gallery->panelB->activeSelf(), c.b) << c.mode;
        EXPECT_EQ(rig.gallery->panelC->activeSelf(), c.c) << c.mode;
        previous = c.mode;
    }
}

TEST_F(CreationsGalleryTest, TilesShowTheirThumbnailsAndThePlaceholderForAMissingOrBrokenOne) {
    Ref<Texture2D> picture = New<Texture2D>(256, 256);
    // Slots count from 1 and tiles from 0, so tile i shows slot i + 1. Slots 1 and 4 get real
    // pictures for tiles 0 and 3, slot 2 gets no file, and slot 3 gets three bytes that don't form
    // a PNG.
    ASSERT_TRUE(ModelSaves::WriteFileAtomically(ModelSaves::ThumbnailPath(false, 1),
                                                picture->EncodeToPNG()));
    ASSERT_TRUE(ModelSaves::WriteFileAtomically(ModelSaves::ThumbnailPath(false, 3), {1, 2, 3}));
    ASSERT_TRUE(ModelSaves::WriteFileAtomically(ModelSaves::ThumbnailPath(false, 4),
                                                picture->EncodeToPNG()));
    // At 4 x 4 the placeholder can't be mistaken for a 256 x 256 thumbnail when the sprite's size
    // is checked.
    rig.gallery->placeholderSprite =
        Sprite::Create(New<Texture2D>(4, 4), Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
    for (int i = 0; i < 4; ++i) {
        rig.gallery->thumbnailImages.push_back(
            GameObject::Create("Tile" + std::to_string(i))->AddComponent<Image>());
    }
    rig.gallery->LoadThumbnails();
    Frame(6);
    const auto& images = rig.gallery->thumbnailImages;
    for (int i : {0, 3}) {
        ASSERT_TRUE(images[i]->sprite) << i;
        EXPECT_NE(images[i]->sprite, rig.gallery->placeholderSprite) << i;
        EXPECT_EQ(images[i]->sprite->rect(), Rect(0, 0, 256, 256)) << i;
    }
    EXPECT_EQ(images[1]->sprite, rig.gallery->placeholderSprite) << "missing file";
    EXPECT_EQ(images[2]->sprite, rig.gallery->placeholderSprite) << "not an image";
    // Two warnings for four tiles, matching the two that fall back to the placeholder.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST_F(CreationsGalleryTest, TheSaveButtonStartsOneSave) {
    Ref<GameObject> button = GameObject::Create("Save");
    rig.gallery->saveButton = button->AddComponent<Button>();
    // The listener is added on enable.
    rig.gallery->SetEnabled(false);
    // The button is assigned after the gallery was set up, so the gallery has to be switched off
    // and on again to attach its listener.
    rig.gallery->SetEnabled(true);
    rig.gallery->saveButton->Press();
    // The second press comes in the same frame, before the first save has run its course. It must
    // be ignored, or the count and the number of creatures would be 2.
    rig.gallery->saveButton->Press();
    Seconds(1.2f);
    EXPECT_FALSE(rig.gallery->saveButton->interactable);
    EXPECT_EQ(ModelSaves::SavedModelCount(), 1);
    EXPECT_EQ(rig.persistent->spawnedEntries.size(), 1u);
}
