// Taking pieces off the board: the scatter (directions away from the middle of the
// building, the HUD held for 1.25 s), the clear, and the free piece's double-tap delete.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BoardScatterButton.h"
#include "game/board/PieceDoubleTapDelete.h"
#include "game/foundation/HudCue.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/TemplatePanel.h"
#include "tests/game/board/BoardTestScene.h"

namespace {

using namespace engine;
using blockbox::BoardScatterButton;
using blockbox::PieceDoubleTapDelete;
using boardtest::BoardScene;
using N = blockbox::BoardObjectNames;

// Notes the cue numbers in the order they arrive, so a test can tell which cue came, that it came
// once, and that none came too early.
class FakeCue : public Behaviour, public blockbox::HudCue {
public:
    void Cue(int which) override { cues.push_back(which); }
    std::vector<int> cues;
};

// Compares each axis with a small tolerance, since normalised directions carry rounding errors.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class ScatterTest : public ::testing::Test {
protected:
    ScatterTest() {
        Screen::SetSize(1000, 800);
        Input::Reset();
        InputSimulator::Clear();
        InputSystem::Install();
        // The tagged HUD object is not made here, so it must exist already. The scene member is
        // declared first and is therefore built before this body runs.
        cue = GameObject::FindWithTag(blockbox::FoundationNames::firstHudTag)
                  ->AddComponent<FakeCue>();
        panelObject = GameObject::Create("TemplatePanel");
        panelObject->tag = blockbox::FoundationNames::templatePanelTag;
        panel = panelObject->AddComponent<blockbox::TemplatePanel>();
        panel->Open();
        // On the panel, as in the editor: closing the panel hides the button too.
        Ref<GameObject> button = GameObject::Create("ScatterButton");
        button->transformPtr()->SetParent(panelObject->transform(), false);
        // The middle of the 1000 by 800 screen, which is where the test taps, at pixel (500, 400).
        button->transformPtr()->SetPosition({0.5f, 0.5f, 0.0f});
        button->transformPtr()->SetLocalScale({0.1f, 0.1f, 1.0f});
        button->AddComponent<GUITexture>()->texture = Texture2D::whiteTexture();
        scatter = button->AddComponent<BoardScatterButton>();
        // Launches are written down instead of carried out, so the pieces stay put and their
        // directions can be checked. The lambda captures this fixture and must not be called after
        // it is gone.
        blockbox::BoardLinks::Get().launchPiece = [this](GameObject& piece, const Vector3& d) {
            launched.emplace_back(piece.name, d);
        };
        // One frame passes before the test body, so the new components have had a chance to start
        // before the tap.
        BoardScene::Frame();
    }
    // The simulator is shared through static calls, so a tap still waiting would carry over into
    // the next test.
    ~ScatterTest() override { InputSimulator::Clear(); }

    BoardScene scene;
    Ref<FakeCue> cue;
    Ref<GameObject> panelObject;
    Ref<blockbox::TemplatePanel> panel;
    Ref<BoardScatterButton> scatter;
    std::vector<std::pair<std::string, Vector3>> launched;
};

TEST(ScatterDirectionsTest, PiecesFlyAwayFromTheMiddleAndThoseOnItGoUp) {
    const Vector3 centre(1, 0.5f, 1);
    // Directions come back in the order of the positions. The first piece lies at (2, 0, 0) from
    // the centre and gives (1, 0, 0). The two on the centre have an offset of zero, which has no
    // direction of its own, so they need the upward lift.
    const auto directions = BoardScatterButton::ScatterDirections(
        {{3, 0.5f, 1}, centre, centre, {1, 0.5f, -2}}, centre);
    // Ends the test on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(directions.size(), 4u);
    ExpectNear(directions[0], {1, 0, 0});
    // Sent along position - centre + (0, 0.5, 0) and + (0, 1, 0): straight up both.
    ExpectNear(directions[1], {0, 1, 0});
    ExpectNear(directions[2], {0, 1, 0});
    ExpectNear(directions[3], {0, 0, -1});
}

TEST_F(ScatterTest, ATapLocksTheHudScattersAndUnlocksAfterOneAndAQuarterSeconds) {
    // Pieces only at positive coordinates: the box still holds the origin.
    Ref<GameObject> a = scene.Place(0, {2.0f, 0.5f, 2.0f});
    Ref<GameObject> b = scene.Place(0, {4.0f, 0.5f, 2.0f});
    BoardScene::Frame();
    // Switched on first, so that finding it off at the end shows the scatter cleared it.
    blockbox::PrefsStore::SetBool(blockbox::SettingsKeys::lockBlockKey, true);
    // The template panel's opening leaves these set.
    scene.state->saveButtonLocked = true;
    // These flags start at the opposite of what is expected at the end, so each later check proves
    // a change.
    scene.state->inputLocked = true;
    scene.state->boardTouchEnabled = false;
    scene.state->boardSettled = false;
    InputSimulator::Tap({500.0f, 400.0f});
    // Only 0.05 s in, the locks are already set although nothing has been launched.
    BoardScene::RunFor(0.05f);
    EXPECT_TRUE(scene.state->hudModeLocked);
    EXPECT_TRUE(scene.state->scatterRunning);
    EXPECT_FALSE(panel->isOpen()) << "the template panel closes";
    EXPECT_TRUE(launched.empty()) << "the pieces wait 0.25 s";

    // Brings the time since the tap to 0.3 s, just past the wait of 0.25 s.
    BoardScene::RunFor(0.25f);
    ASSERT_EQ(launched.size(), 2u);
    // The box from (0, -0.5, 0) to (4.5, 0.5, 2.5): the two unit cubes (at world y 0) and
    // the origin.
    const Vector3 centre(2.25f, 0.0f, 1.25f);
    // The first offset is (-0.25, 0, 0.75), about (-0.316, 0, 0.949) when normalised. Were the
    // origin left out of the box, the centre would be (3, 0, 2) and this piece would fly straight
    // along -x.
    ExpectNear(launched[0].second, (Vector3(2, 0, 2) - centre).normalized());
    ExpectNear(launched[1].second, (Vector3(4, 0, 2) - centre).normalized());
    EXPECT_TRUE(scene.state->scatterRunning);

    // Brings the total to 1.3 s, just past the 1.25 s for which the HUD is held.
    BoardScene::RunFor(1.0f);
    EXPECT_FALSE(scene.state->scatterRunning);
    EXPECT_FALSE(scene.state->hudModeLocked);
    EXPECT_FALSE(scene.state->saveButtonLocked);
    // The scatter stands for the panel's cancel: the board takes touches again.
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_TRUE(scene.state->boardTouchEnabled);
    EXPECT_TRUE(scene.state->boardSettled);
    EXPECT_FALSE(blockbox::PrefsStore::GetBool(blockbox::SettingsKeys::lockBlockKey));
    // Comparing the whole list also proves that the cue came exactly once.
    EXPECT_EQ(cue->cues, std::vector<int>{BoardScatterButton::scatterCue});
}

TEST_F(ScatterTest, TheClearRemovesEveryPieceAndFreePieceThenCues) {
    scene.Place(0, {0.0f, 0.5f, 0.0f});
    scene.Place(3, {1.0f, 0.5f, 0.0f});
    Ref<GameObject> free = GameObject::Create(blockbox::BoardNames::freePieceName);
    free->tag = blockbox::BoardNames::freePieceTag;
    // The routine is started directly, without a tap, so nothing of the scatter runs along with
    // it.
    scatter->StartCoroutine(scatter->ClearRoutine());
    BoardScene::Frame();
    EXPECT_EQ(BoardScene::PieceCount(), 0);
    // The handle reads as false once its object is destroyed, even though this test still holds
    // it.
    EXPECT_FALSE(free);
    // Removal and cue are separate steps: the pieces are gone after one frame, while the cue
    // follows within the next 0.12 s.
    EXPECT_TRUE(cue->cues.empty());
    BoardScene::RunFor(0.12f);
    EXPECT_EQ(cue->cues, std::vector<int>{BoardScatterButton::clearCue});
}

class DoubleTapTest : public ::testing::Test {
protected:
    DoubleTapTest() {
        Screen::SetSize(1000, 800);
        Ref<GameObject> effect = GameObject::Create("DropEffect");
        effect->tag = N::dropEffectTag;
        particles = effect->AddComponent<ParticleSystem>();
        // Stopped beforehand, so if the effect is found playing later, the delete started it.
        particles->Stop();
        freePiece = GameObject::Create(blockbox::BoardNames::freePieceName);
        freePiece->tag = blockbox::BoardNames::freePieceTag;
        freePiece->transformPtr()->SetPosition({0.0f, 1.0f, 0.0f});
        Ref<GameObject> target = GameObject::Create("TapTarget");
        // The tap component sits on a child, yet the whole free piece above it has to go.
        target->transformPtr()->SetParent(freePiece->transform(), false);
        tap = target->AddComponent<PieceDoubleTapDelete>();
        // Both counters start at one, so a single delete must bring them to exactly zero.
        scene.kindCounts->kind100 = 1;
        scene.usageStats->pieceCounts[22] = 1;  // kind 100's counter
        BoardScene::Frame();
    }
    // Hands the time in directly, so the gaps between taps are exact and do not depend on frame
    // length. The default point is the middle of the screen, inside the tap area.
    void TapAt(float t, float x = 500.0f, float y = 400.0f) { tap->HandleTap({x, y, 0.0f}, t); }
    // Runs a frame before looking, so that a deletion has time to take effect. Asking therefore
    // also moves the scene on by a frame.
    bool Deleted() {
        BoardScene::Frame();
        return !freePiece;
    }

    BoardScene scene;
    Ref<ParticleSystem> particles;
    Ref<GameObject> freePiece;
    Ref<PieceDoubleTapDelete> tap;
};

TEST_F(DoubleTapTest, TwoTapsWithinAFifthOfASecondDelete) {
    TapAt(0.1f);
    EXPECT_FALSE(Deleted());
    // 0.15 s after the first tap, so inside the limit of 0.2 s.
    TapAt(0.25f);
    EXPECT_TRUE(Deleted());
    EXPECT_TRUE(particles->isPlaying()) << "the drop effect plays where the piece was";
    // The effect object was never placed by the fixture, so this position must come from the
    // deleted piece.
    EXPECT_EQ(particles->gameObjectPtr()->transformPtr()->position(), Vector3(0, 1, 0));
    EXPECT_EQ(scene.kindCounts->kind100, 0);
    EXPECT_EQ(scene.usageStats->pieceCounts[22], 0);
}

TEST_F(DoubleTapTest, ALateSecondTapClearsTheFirstAndTheNextStartsANewPair) {
    // The tap at 0.35 comes 0.25 s after the first, too late, and only clears it. The one at 0.4
    // is then a first tap again, although just 0.05 s have passed, and 0.5 completes the new pair.
    const float times[] = {0.1f, 0.35f, 0.4f};
    for (float t : times) {
        TapAt(t);
        EXPECT_FALSE(Deleted()) << "tap at " << t;
    }
    TapAt(0.5f);
    EXPECT_TRUE(Deleted());
}

TEST_F(DoubleTapTest, TapsOverTheHudOrWhileLockedAreIgnored) {
    struct Case {
        float x, y;
        bool accepted;
    };
    // Fractions of the screen's width and height. The lower limit differs from that of free
    // placement: 0.19 is accepted here, while the drop area in SelectionTest.cpp refuses 0.195.
    const Case cases[] = {{0.95f, 0.95f, false}, {0.5f, 0.1f, false}, {0.05f, 0.5f, false},
                          {0.93f, 0.5f, false},  {0.8f, 0.8f, true},  {0.5f, 0.19f, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(PieceDoubleTapDelete::InTapArea(c.x * 1000, c.y * 800, 1000, 800), c.accepted)
            << c.x << ", " << c.y;
    }
    // The pairs from here on are 0.05 s apart, quick enough to delete, so only the place or the
    // lock can hold them back.
    TapAt(0.1f, 950.0f, 760.0f);
    TapAt(0.15f, 950.0f, 760.0f);
    EXPECT_FALSE(Deleted());
    scene.state->inputLocked = true;
    TapAt(0.2f);
    TapAt(0.25f);
    EXPECT_FALSE(Deleted());
    // Released again, so that the running round is the only thing left to stop the last pair.
    scene.state->inputLocked = false;
    scene.state->roundPlaying = true;
    TapAt(0.3f);
    TapAt(0.35f);
    EXPECT_FALSE(Deleted());
}

TEST_F(DoubleTapTest, WithTheFreePieceTypeChosenOneTapDeletesQuietly) {
    // With this flag set the first tap is enough and no effect plays, but the counters must still
    // go down.
    scene.state->type20Selected = true;
    TapAt(0.1f);
    EXPECT_TRUE(Deleted());
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(scene.kindCounts->kind100, 0);
    EXPECT_EQ(scene.usageStats->pieceCounts[22], 0);
}

}  // namespace
