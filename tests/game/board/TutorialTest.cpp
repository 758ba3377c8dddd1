// The guided round's hand: its route, the type buttons it presses, the six attaches it
// plays on a real board, its pauses and speeds, the finish and a reset half-way; the
// tutorial's touches without a finger and the picking cube's heights.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceFacePicker.h"
#include "game/board/TutorialHand.h"
#include "game/foundation/RoundController.h"
#include "game/foundation/WidgetNames.h"
#include "tests/game/board/BoardTestScene.h"

namespace {

using namespace engine;
using blockbox::RoundController;
using blockbox::TutorialHand;
using boardtest::BoardScene;
using N = blockbox::BoardObjectNames;

// The components are compared one by one within 1e-4, so sums of floats need not match bit for
// bit. A failure is reported from inside this helper, so `what` has to say which point or case was
// being checked.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The number in the tag is neither the type itself nor a fixed step away from it: 2 gives 2, 23
// gives 24 and 19 gives 16. The full round below chooses the types in this same order.
TEST(TutorialRouteTest, TheThreeButtonsAreTheTypesTwoTwentyThreeAndNineteen) {
    EXPECT_EQ(TutorialHand::TypeButtonTag(2), "TypeB2");
    EXPECT_EQ(TutorialHand::TypeButtonTag(23), "TypeB24");
    EXPECT_EQ(TutorialHand::TypeButtonTag(19), "TypeB16");
}

TEST(TutorialRouteTest, TheRouteHasThirtyOnePointsOverTheButtonsAndAroundThePiece) {
    // The press on the demo rect is not at its middle, (30, 50): x 34 is 10 + 0.6 * 40 and y 65 is
    // 20 + 0.75 * 60. With a height of 1000 the hover is 75 higher, at 140. The first button's
    // middle is (110, 20), so its hover is at 95.
    const Rect demo(10, 20, 40, 60);
    const std::array<Rect, 3> buttons = {Rect(100, 0, 20, 40), Rect(200, 0, 20, 40),
                                         Rect(300, 10, 20, 40)};
    const Vector3 p(1, 2, 3);
    // The projection passed in keeps the pixels as they are and sets z to 10, so the points over
    // buttons can be read straight from the rects. The points around the piece are `p` plus an
    // offset and do not go through it.
    const auto points = TutorialHand::BuildWaypoints(
        demo, buttons, 1000.0f, [](float x, float y) { return Vector3(x, y, 10); }, p);
    // This has to be fatal: the table reads up to index 30, and a shorter route would be read past
    // its end.
    ASSERT_EQ(points.size(), 31u);
    // Hover 0.075 H above the button's middle, the press on it.
    const std::pair<int, Vector3> table[] = {
        {0, {34, 140, 10}},
        {1, {34, 65, 10}},
        {2, {34, 140, 10}},
        {3, {110, 95, 10}},
        {4, {110, 20, 10}},
        {5, {110, 95, 10}},
        {6, p + Vector3(-0.5f, 3, 0)},
        {7, p + Vector3(-0.5f, 0, 0)},
        {9, p + Vector3(-1.5f, 3, 0)},
        {10, p + Vector3(-1.5f, 0, 0)},
        {12, p + Vector3(1, 3, -1.5f)},
        {13, p + Vector3(1, 0, -1.5f)},
        {15, p + Vector3(0, 3, -0.5f)},
        {16, p + Vector3(0, 0, -0.5f)},
        {18, {210, 95, 10}},
        {19, {210, 20, 10}},
        {21, p + Vector3(-2, 3, 0)},
        {22, p + Vector3(-2, 0, 0)},
        {24, {310, 105, 10}},
        {25, {310, 30, 10}},
        {27, p + Vector3(1, 3, -2)},
        {28, p + Vector3(1, 0, -2)},
        {29, p + Vector3(1, 3, -2)},
        {30, p + Vector3(1, 3, -2)},
    };
    // The table holds 24 of the 31 points. After the first button the hand goes down on the piece
    // four times (7, 10, 13, 16), then once after each of the other two buttons (22, 28), which
    // makes the six attaches.
    for (const auto& [index, point] : table) {
        ExpectNear(points[static_cast<std::size_t>(index)], point,
                   "point " + std::to_string(index));
    }
}

// Builds what a whole round touches: a camera under the hand's tag, four type buttons with
// highlights, the links that receive the chosen type and paint, and a board of five pieces. The
// links write into the fields at the end, where the tests read the choices back.
class TutorialRoundTest : public ::testing::Test {
protected:
    TutorialRoundTest() {
        Screen::SetSize(1000, 800);
        Ref<GameObject> cameraObject = GameObject::Create("TutorialCamera");
        cameraObject->tag = TutorialHand::secondCameraTag;
        auto camera = cameraObject->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 4.0f;
        cameraObject->transformPtr()->SetPosition({0.0f, 0.0f, -20.0f});

        container = GameObject::Create("TypeButtons");
        container->tag = N::typeButtonsTag;
        float x = 0.2f;
        // The buttons stand at x 0.2, 0.35, 0.5 and 0.65. At 0.08 wide and 0.15 apart they do not
        // overlap. TypeB1 is not on the hand's route, but the finish and the skip both light it
        // again.
        for (const char* tag : {"TypeB1", "TypeB2", "TypeB24", "TypeB16"}) {
            Ref<GameObject> button = GameObject::Create(tag);
            button->tag = tag;
            button->transformPtr()->SetParent(container->transform(), false);
            button->transformPtr()->SetPosition({x, 0.1f, 0.0f});
            button->transformPtr()->SetLocalScale({0.08f, 0.08f, 1.0f});
            button->AddComponent<GUITexture>()->texture = Texture2D::whiteTexture();
            Ref<GameObject> highlight = GameObject::Create(N::typeHighlightName);
            highlight->transformPtr()->SetParent(button->transform(), false);
            // Highlights start switched off, so one that is lit later in a test was lit by the
            // round.
            highlight->SetActive(false);
            x += 0.15f;
        }

        round = scene.manager->AddComponent<RoundController>();
        round->roundPrefab = New<Prefab>("Hand", [] {
            Ref<GameObject> hand = GameObject::Create("Hand");
            hand->AddComponent<TutorialHand>();
            return hand;
        });
        blockbox::BoardLinks& links = blockbox::BoardLinks::Get();
        // The callback keeps the latest type for the board and the whole history for the tests,
        // which compare the order of the calls. It captures `this`, so it may run only while the
        // fixture lives.
        links.selectType = [this](int type) {
            scene.selectedType = type;
            chosenTypes.push_back(type);
        };
        links.choosePaint = [this](const Color& c, const Vector2& t) {
            colour = c;
            texel = t;
        };
        // The tutorial level: five pieces in a row. The pieces are taken in creation order,
        // so the last two touches land on the flat pieces attached at the third and fourth
        // touches, which take the giant and the lamp.
        for (int i = 0; i < 5; ++i) {
            // The x positions are -6, -3, 0, 3 and 6. The count below is set by hand and has to
            // agree with the number placed here.
            scene.Place(0, {static_cast<float>(i) * 3.0f - 6.0f, 0.5f, 0.0f});
        }
        scene.pieceCounts->countA = 5;
        BoardScene::Frame();
    }
    // Buttons are created with the same string as name and tag, so the tag also works for the
    // lookup by name. The chain is followed without null checks, so the button and its highlight
    // child must exist. `activeSelf` reads the highlight's own switch, whatever its parents are
    // set to.
    static bool Highlighted(const char* tag) {
        return GameObject::Find(tag)
            ->transformPtr()
            ->Find(N::typeHighlightName)
            ->gameObjectPtr()
            ->activeSelf();
    }
    // Gives an empty reference when the round has no instance, so the loop below asks again in
    // each pass instead of keeping the hand it got at the start.
    Ref<TutorialHand> Hand() {
        return round->roundInstance ? round->roundInstance->GetComponent<TutorialHand>()
                                    : Ref<TutorialHand>();
    }

    BoardScene scene;
    Ref<GameObject> container;
    Ref<RoundController> round;
    std::vector<int> chosenTypes;
    Color colour;
    Vector2 texel;
};

TEST_F(TutorialRoundTest, TheRoundAttachesSixPiecesThenClearsTheBoardAndHandsItBack) {
    round->BeginRound();
    EXPECT_TRUE(scene.state->roundPlaying);
    BoardScene::Frame();
    auto hand = Hand();
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->gameObjectPtr()->transformPtr()->position(), RoundController::handStart);
    EXPECT_TRUE(scene.state->pieceSelected) << "the third piece is selected at start";
    BoardScene::RunFor(0.6f);
    for (const auto& piece : GameObject::FindGameObjectsWithTag(blockbox::BoardNames::pieceTag)) {
        EXPECT_FALSE(piece->GetComponent<blockbox::PieceFacePicker>()->enabled())
            << "the child's own touches wait";
    }

    int most = 0;
    float reached29 = -1.0f, elapsed = 0.0f;
    bool fastOverButtonA = false;
    // There are two ways out: the round gives up its instance, or 120 counted seconds pass, so a
    // hand that gets stuck cannot hang the test.
    while (round->roundInstance && elapsed < 120.0f) {
        if (auto h = Hand()) {
            // Gliding over button A (to point 4, then 5) goes fast; the pause at 5 is slow.
            if (h->step == 4) {
                // The base speed 3.5 times 2.8 is 9.8. The flag shows that step 4 was really seen,
                // because the check beside it would be skipped without a word if no frame fell on
                // that step.
                fastOverButtonA = fastOverButtonA || h->speed == 3.5f * 2.8f;
                EXPECT_FLOAT_EQ(h->speed, 9.8f);
            }
            if (h->step == 6 || h->step == 27) {
                EXPECT_FLOAT_EQ(h->speed, 3.5f);
            }
            const Vector3 at = h->gameObjectPtr()->transformPtr()->position();
            // Keeps the first moment the hand stands on point 29, with -1 for not yet. The pause
            // is later measured from here with a tolerance of 0.05 s, or three frames. If the
            // point were never reached, the difference would come out as `elapsed` + 1, so a run
            // stopped at the limit fails with about 121 instead of 4.
            if (h->step == 29 && at == h->waypoints[29] && reached29 < 0) {
                reached29 = elapsed;
            }
        }
        // The peak has to be gathered along the way, because the finish empties the board and the
        // count at the end is 0.
        most = std::max(most, BoardScene::PieceCount());

        BoardScene::Frame();
        elapsed += 1.0f / 60.0f;
    }
    EXPECT_TRUE(fastOverButtonA);
    EXPECT_EQ(most, 11) << "five level pieces and six attached";
    // The first three types come from the button presses. The closing 0 comes from the finish,
    // which goes back to the first button.
    EXPECT_EQ(chosenTypes, (std::vector<int>{2, 23, 19, 0}));
    // Point 30 is point 29 again: the round ends as the long pause does.
    EXPECT_NEAR(elapsed - reached29, 4.0f, 0.05f) << "the long pause before the finish";
    BoardScene::Frame();
    EXPECT_EQ(BoardScene::PieceCount(), 0) << "the board is left empty for the level store";
    EXPECT_FALSE(scene.state->roundPlaying);
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_TRUE(scene.state->readyToOpen);
    EXPECT_FALSE(scene.state->pieceSelected);
    EXPECT_TRUE(Highlighted("TypeB1"));
    EXPECT_FALSE(Highlighted("TypeB16"));
    EXPECT_EQ(colour, Color(0.929f, 0.118f, 0.141f, 1.0f));
    EXPECT_EQ(texel, Vector2(0.1f, 0.8f));
}

TEST_F(TutorialRoundTest, ASkipHalfWayRemovesEveryPieceAndRestoresTheFirstButton) {
    round->BeginRound();
    // Six seconds is after the first button press and before the end of the round; the two checks
    // that follow hold the test to that.
    BoardScene::RunFor(6.0f);
    ASSERT_TRUE(Hand());
    EXPECT_TRUE(Highlighted("TypeB2")) << "button A was pressed";
    round->SkipRound();
    BoardScene::Frame();
    EXPECT_FALSE(round->roundInstance);
    EXPECT_EQ(BoardScene::PieceCount(), 0) << "the level's own pieces go too";
    EXPECT_TRUE(Highlighted("TypeB1"));
    EXPECT_FALSE(Highlighted("TypeB2"));
    EXPECT_EQ(scene.selectedType, 0);
    // The finish and the skip must leave the same paint behind, so this colour and texel are the
    // ones the full round expects too.
    EXPECT_EQ(colour, Color(0.929f, 0.118f, 0.141f, 1.0f));
    EXPECT_EQ(texel, Vector2(0.1f, 0.8f));
    EXPECT_FALSE(scene.state->roundPlaying);
    EXPECT_TRUE(scene.state->readyToOpen);
    // The calls are counted because `selectedType` would not be enough: a leftover step that chose
    // type 0 again would leave it unchanged but still add to the list.
    const int chosen = static_cast<int>(chosenTypes.size());
    BoardScene::RunFor(3.0f);
    EXPECT_EQ(static_cast<int>(chosenTypes.size()), chosen) << "nothing of the round runs on";
}

// The foundation side keeps its own constants for the tag and the component name, apart from the
// board's. Renaming one side alone still compiles, and the two would then no longer mean the same
// pieces. `typeid` ties the second check to the real class.
TEST(RoundNamesTest, TheRoundPausesTheBoardsFacePickerOnPiecesOfThePieceTag) {
    EXPECT_STREQ(blockbox::WidgetNames::roundPieceTag, blockbox::BoardNames::pieceTag);
    EXPECT_EQ(engine::detail::ShortTypeName(typeid(blockbox::PieceFacePicker)),
              blockbox::WidgetNames::roundPausedComponentType);
}

// These tests call `TouchFace` on a piece directly, so they need the board scene but no hand,
// buttons or round.
class TutorialTouchTest : public ::testing::Test {
protected:
    BoardScene scene;
};

// Types 0 and 1 touch the top (marker 0.105 and 0.505 up), 2 the left side, 3 the back.
TEST_F(TutorialTouchTest, EachTouchTypeMarksItsFaceAndAttachesThere) {
    // `marker` is local to the touched piece, `attached` is a world position. From the start at
    // (0, 0.5, 0) the new piece ends one unit towards the touched face and half a unit lower: on
    // top y is 0.5 + 1 - 0.5 = 1, on the left x is -1 and y is 0.5 - 0.5 = 0. A marker at 0.505
    // lies 0.005 outside the face of a unit cube.
    struct Case {
        int type;
        Vector3 marker;
        Vector3 attached;
    };
    const Case cases[] = {{0, {0, 0.105f, 0}, {0, 1, 0}},
                          {1, {0, 0.505f, 0}, {0, 1, 0}},
                          {2, {-0.505f, 0, 0}, {-1, 0, 0}},
                          {3, {0, 0, -0.505f}, {0, 0, -1}}};
    for (const Case& c : cases) {
        Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
        scene.pieceCounts->countA = 1;
        BoardScene::Frame();
        scene.selectedType = 3;
        auto piece = start->GetComponent<blockbox::BuildPiece>();
        piece->TouchFace(c.type);
        EXPECT_TRUE(scene.state->inputLocked);
        EXPECT_TRUE(scene.state->pieceSelected);
        ASSERT_TRUE(piece->faceMarker) << "type " << c.type;
        ExpectNear(piece->faceMarker->transformPtr()->localPosition(), c.marker,
                   "marker of type " + std::to_string(c.type));
        // There are two waits because two things are checked: after 0.4 s the new piece must
        // exist, and after one more second it must have reached its place.
        BoardScene::RunFor(0.4f);
        auto attacher = start->GetComponent<blockbox::PieceAttacher>();
        ASSERT_TRUE(attacher->lastCreatedPiece) << "type " << c.type;
        BoardScene::RunFor(1.0f);
        ExpectNear(attacher->lastCreatedPiece->transformPtr()->position(), c.attached,
                   "piece of type " + std::to_string(c.type));
        // The next case puts its start piece on the same spot, so both pieces of this case have to
        // go at once. The lock and the selection are cleared as well, since the touch set them and
        // the next case checks that its own touch sets them again.
        for (const auto& p : GameObject::FindGameObjectsWithTag(blockbox::BoardNames::pieceTag)) {
            Object::DestroyImmediate(p);
        }
        scene.state->inputLocked = false;
        scene.state->pieceSelected = false;
    }
}

// An empty optional means that the kind gets no cube, which a height of 0 could not express. The
// heights are compared exactly, without a tolerance.
TEST(PickingCubeTest, OnlyKindsThreeTwentySevenFifteenElevenAndTwelveGetACube) {
    const std::pair<int, std::optional<float>> table[] = {
        {3, 1.01f},         {27, 1.01f},        {15, 0.09f},        {11, 0.51f},
        {12, 0.51f},        {0, std::nullopt},  {1, std::nullopt},  {7, std::nullopt},
        {13, std::nullopt}, {23, std::nullopt}, {100, std::nullopt}};
    for (const auto& [kind, height] : table) {
        EXPECT_EQ(blockbox::PieceFacePicker::PickingCubeHeight(kind), height) << "kind " << kind;
    }
}

}  // namespace
