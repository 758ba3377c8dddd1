// The editor toolbar's action buttons in the built editor, on a landscape and a portrait
// screen: where they lie (apart from each other and from the record button), the slot panel that
// play mode brings out (and the buttons it covers resting meanwhile), and the template panel opened
// by its button and cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "app/board/EditorHudLayout.h"
#include "engine/core/Engine.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SlideInPanel.h"
#include "game/foundation/TemplatePanel.h"
#include "game/foundation/WidgetNames.h"
#include "game/levels/LevelSlotButton.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using blockbox::EditorHudLayout;
using W = blockbox::WidgetNames;

// One screen to run the tests on. The name becomes the suffix of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct ScreenSize {
    const char* name;
    int width;
    int height;
};

class EditorToolbarTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The scenes are registered and the engine is started at the parameter's size before the board
    // is loaded, as the layout is checked against that size. A failed ASSERT here keeps the test
    // body from running, while TearDown still runs.
    void SetUp() override {
        Player::ResetWorld();
        blockbox::Game::RegisterScenes();
        ASSERT_TRUE(blockbox::EngineSetup::Start(
            {.headless = true, .width = GetParam().width, .height = GetParam().height}));
        SceneManager::LoadScene(blockbox::BoardScene::sceneName);
        // The level is ready a second after it opens.
        Frames(100);
        // 100 frames are about 1.7 seconds, which leaves a margin over the second the level needs.
        ASSERT_TRUE(blockbox::EditorState::instance);
        ASSERT_TRUE(blockbox::EditorState::instance->levelReady);
    }
    void TearDown() override {
        // The world is taken down while the engine is still running, and only then is the engine
        // stopped.
        Player::ResetWorld();
        blockbox::EngineSetup::Stop();
    }
    // Events are polled before each step, so a tap sent beforehand can reach the frame that
    // follows.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            blockbox::EngineSetup::PollEvents();
            Player::Step(1.0f / 60.0f);
        }
    }
    // A name that is not found records a failure and gives an empty rectangle, so the test goes on
    // and can report the other buttons too.
    static Rect RectOf(const std::string& name) {
        auto object = GameObject::Find(name);
        EXPECT_TRUE(object) << name;
        return object ? object->GetComponent<GUITexture>()->GetScreenRect() : Rect();
    }
    // Taps the middle of the named button, then runs three frames so that its effect can be
    // checked straight after the call.
    static void TapOn(const std::string& name) {
        const Rect r = RectOf(name);
        blockbox::EngineSetup::Tap({r.x + r.width / 2, r.y + r.height / 2});
        Frames(3);
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: 0 to 50
    // and 50 to 100 lie apart.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }

    // As a member it exists before SetUp starts the engine and lasts until after TearDown has
    // stopped it.
    testsupport::TempDataDir data;
};

TEST_P(EditorToolbarTest, TheButtonsLieOnScreenApartAndClearOfTheBars) {
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    // Listed in the order expected from left to right. The four names added below are checked for
    // their place, but not for their order.
    const std::vector<std::string> row = {"SaveButton", "SlotPreview", "SnapshotButton",
                                          "TemplateButton", "PlayModeButton"};
    std::vector<std::string> all = row;
    all.insert(all.end(), {"OnOffButton", "ZoomInButton", "ZoomOutButton", "RecordButton"});
    // The layout's sizes are shares of the screen. With y counted upwards, the bottom bar ends at
    // barTop, and the side strip begins at stripLeft and runs to the right edge.
    const float barTop = EditorHudLayout::bottomBarHeight * h;
    const float stripLeft = (1.0f - EditorHudLayout::sideStripWidth) * w;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Rect r = RectOf(all[i]);
        EXPECT_GE(r.x, 0.0f) << all[i];
        EXPECT_LE(r.yMax(), h) << all[i];
        EXPECT_GT(r.y, barTop) << all[i];
        EXPECT_LT(r.xMax(), stripLeft) << all[i];
        // A finger's width at least.
        EXPECT_GE(r.width, 48.0f) << all[i];
        // Comparing only with earlier buttons tests each pair once: 9 buttons make 36 pairs.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(r, RectOf(all[j]))) << all[i] << " and " << all[j];
        }
    }
    for (std::size_t i = 1; i < row.size(); ++i) {
        EXPECT_GT(RectOf(row[i]).x, RectOf(row[i - 1]).x) << "the row runs left to right";
    }
    // The preview shows a shot of the screen undistorted.
    const Rect preview = RectOf("SlotPreview");
    // The preview must have the screen's own proportions: about 1.33 at 1024 x 768 and 0.75 at 768
    // x 1024.
    EXPECT_NEAR(preview.width / preview.height, w / h, 0.02f);
}

TEST_P(EditorToolbarTest, PlayModeBringsOutTheSlotPanelOverTheRestingRow) {
    TapOn("PlayModeButton");
    // About two thirds of a second more, for the panel to slide to its place.
    Frames(40);
    auto panel = GameObject::Find("SlotPanel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->GetComponent<blockbox::SlideInPanel>()->shown);
    // The position is a share of the screen width, so 0.5 is the middle.
    EXPECT_NEAR(panel->transformPtr()->position().x, 0.5f, 0.01f);
    // Find passes over inactive objects, so an empty result is how the test sees that a button
    // rests.
    EXPECT_FALSE(GameObject::Find("SnapshotButton")) << "covered by the panel, resting";
    EXPECT_FALSE(GameObject::Find("SaveButton"));
    int listening = 0;
    for (const auto& button : panel->GetComponentsInChildren<blockbox::LevelSlotButton>()) {
        listening += button->enabled() ? 1 : 0;
    }
    EXPECT_EQ(listening, 7);

    // A tap on the board outside the panel sends it away and wakes the row.
    blockbox::EngineSetup::Tap({GetParam().width * 0.5f, GetParam().height * 0.45f});
    Frames(60);
    // The handle taken earlier is asked, which works whether or not the panel could still be found
    // by name.
    EXPECT_FALSE(panel->GetComponent<blockbox::SlideInPanel>()->shown);
    EXPECT_TRUE(GameObject::Find("SnapshotButton"));
    EXPECT_TRUE(GameObject::Find("SaveButton"));
}

TEST_P(EditorToolbarTest, TheTemplateButtonOpensItsPanelAndTheCrossCancelsIt) {
    // The panel is fetched before the tap, so its object must be there to find even while it is
    // closed.
    auto panel = GameObject::FindWithTag(blockbox::FoundationNames::templatePanelTag)
                     ->GetComponent<blockbox::TemplatePanel>();
    TapOn("TemplateButton");
    EXPECT_TRUE(panel->isOpen());
    // Opening locks the editor's input. Closing has to release that lock and leave the save button
    // unlocked as well, or the editor would stay blocked after a cancel.
    EXPECT_TRUE(blockbox::EditorState::instance->inputLocked);
    TapOn(W::templateChildNames[2]);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(blockbox::EditorState::instance->inputLocked);
    EXPECT_FALSE(blockbox::EditorState::instance->saveButtonLocked);
}

// Runs each test once for each screen, with the screen's name as the ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Screens, EditorToolbarTest,
                         ::testing::Values(ScreenSize{"landscape", 1024, 768},
                                           ScreenSize{"portrait", 768, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
