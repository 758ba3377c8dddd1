// The toolbar's preview of the slot being edited: the default thumbnail for a slot without
// one, its own thumbnail at once the first time (the button released), flown in later.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/FoundationNames.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelThumbnailPreview.h"
#include "game/levels/LevelThumbnails.h"
#include "game/levels/ThumbnailPresenter.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;

// A store that opens nothing: only the current slot is read.
class QuietStore : public LevelStore {
public:
    // Both frame methods are emptied, so the store neither opens a level at start nor runs its
    // completion test; the preview only needs an object to read currentSlot from.
    void Start() override {}
    void Update() override {}
};

class FakePresenter : public Behaviour, public ThumbnailPresenter {
public:
    // Records the texture and ends without waiting for a frame, so a test can look at the list
    // straight after LoadPreview().
    Coroutine PresentThumbnail(Ref<Texture2D> texture) override {
        presented.push_back(texture);
        co_return;
    }
    void Release() override { ++releases; }
    std::vector<Ref<Texture2D>> presented;
    int releases = 0;
};

class LevelThumbnailPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        Screen::SetSize(1024, 768);
        defaultThumbnail = New<Texture2D>(2, 2);
        // An earlier test may have loaded or registered the shipped one; this one must win.
        Resources::Unregister(LevelNames::defaultThumbnailPath);
        Resources::Register(LevelNames::defaultThumbnailPath, defaultThumbnail);
        // The store sits on the manager object's name and exists before any preview starts. Tests
        // set currentSlot before they call Preview().
        store = GameObject::Create(FoundationNames::managerObjectName)->AddComponent<QuietStore>();
    }
    void TearDown() override {
        Player::ResetWorld();
        Resources::Unregister(LevelNames::defaultThumbnailPath);
        // The settings are closed here, while dataDir still exists; as a member it is destroyed
        // only after TearDown() has run.
        PlayerPrefs::Close();
    }
    // The preview on its toolbar button, started.
    Ref<LevelThumbnailPreview> Preview() {
        Ref<GameObject> button = GameObject::Create("Preview");
        button->tag = LevelNames::previewTargetTag;
        button->AddComponent<GUITexture>();
        presenter = button->AddComponent<FakePresenter>();
        auto preview = button->AddComponent<LevelThumbnailPreview>();
        // One frame starts the preview, which reads the current slot and shows its first picture.
        // All components have to be on the button by then, the presenter included.
        Player::Step(1.0f / 60.0f);
        return preview;
    }
    // The width serves as the thumbnail's identity: tests store 5 or 6 pixels and later tell from
    // the width which picture is shown.
    static void StoreThumbnail(int slot, int width) {
        auto texture = New<Texture2D>(width, 3, TextureFormat::RGB24, false);
        texture->Apply();
        ASSERT_TRUE(LevelThumbnails::Store(slot, *texture));
    }
    Ref<Texture2D> Shown() const {
        auto texture = GameObject::FindWithTag(LevelNames::previewTargetTag)
                           ->GetComponent<GUITexture>()
                           ->texture;
        // Gives null when the button has no texture or one that is not a Texture2D, so check the
        // result before reading its width.
        return Ref<Texture2D>(dynamic_cast<Texture2D*>(texture.get()));
    }

    Ref<Texture2D> defaultThumbnail;
    Ref<QuietStore> store;
    Ref<FakePresenter> presenter;
    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

TEST_F(LevelThumbnailPreviewTest, ASlotWithoutAThumbnailShowsTheDefaultAndLogsItsNumber) {
    store->currentSlot = 9;
    auto preview = Preview();
    EXPECT_EQ(preview->slot, 9);
    EXPECT_EQ(Shown(), defaultThumbnail);
    EXPECT_TRUE(log.Contains(LogType::Log, "slot 9"));
    // The default picture does not use up the first show: the flag stays true and the button is
    // not released, so a real thumbnail can still appear at once later.
    EXPECT_TRUE(preview->firstShow);
    EXPECT_TRUE(presenter->presented.empty());
    EXPECT_EQ(presenter->releases, 0);
}

TEST_F(LevelThumbnailPreviewTest, TheFirstThumbnailShowsAtOnceAndLaterOnesFlyIn) {
    store->currentSlot = 4;
    StoreThumbnail(4, 5);
    auto preview = Preview();
    ASSERT_TRUE(Shown());
    // Width 5 is the stored picture; the default is 2 wide, so the two cannot be confused.
    EXPECT_EQ(Shown()->width(), 5);
    EXPECT_EQ(presenter->releases, 1) << "the button is released";
    EXPECT_FALSE(preview->firstShow);

    // The same slot is overwritten with a 6 wide picture and loaded again by hand, now with
    // firstShow already false.
    StoreThumbnail(4, 6);
    preview->LoadPreview();
    ASSERT_EQ(presenter->presented.size(), 1u);
    EXPECT_EQ(presenter->presented[0]->width(), 6);
    EXPECT_EQ(Shown()->width(), 5) << "the presenter brings the new one";
    // Still one release, from the first show; handing a picture to the presenter does not release
    // the button again.
    EXPECT_EQ(presenter->releases, 1);
}

TEST_F(LevelThumbnailPreviewTest, ABrokenEntryKeepsWhatTheButtonShowed) {
    store->currentSlot = 3;
    StoreThumbnail(3, 5);
    auto preview = Preview();
    // Written past LevelThumbnails::Store(), because that would encode a proper picture. The
    // asterisk is outside the Base64 alphabet, so decoding fails.
    PlayerPrefs::SetString(LevelThumbnails::Key(3), "not*base64");
    preview->LoadPreview();
    // A failed load changes nothing: no fall back to the default picture and nothing passed to the
    // presenter, only the error in the log.
    EXPECT_EQ(Shown()->width(), 5);
    EXPECT_TRUE(presenter->presented.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "slot 3"));
}

}  // namespace
