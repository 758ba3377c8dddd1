/*
 * Checks two separate things: the ramp record that placed and collector figures keep for the level
 * capture, and the flight of a launched figure. The record test is typed and runs the same steps
 * on both walker classes. The flight tests put one piece before a tagged camera, launch it and
 * step frames until it is destroyed. Start code runs in the first frame, so launching before or
 * after that frame takes different paths.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/figures/FigureNames.h"
#include "game/figures/FigureWalkerCollector.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "game/figures/LaunchedFigure.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::FigureWalkerCollector;
using blockbox::FigureWalkerPlaced;
using blockbox::LaunchedFigure;

namespace {

// The fixture is empty, so the typed test resets the world itself, at its start and at its end.
template <class Figure>
class PlacementRecord : public ::testing::Test {};

using FigureTypes = ::testing::Types<FigureWalkerPlaced, FigureWalkerCollector>;
TYPED_TEST_SUITE(PlacementRecord, FigureTypes);

}  // namespace

// What the level capture reads back is what the rebuild handed over, except the flag:
// Setup only makes a ramp walk pending, the figure is not on the ramp yet.
TYPED_TEST(PlacementRecord, SetupStoresTheRecordForTheCapture) {
    Player::ResetWorld();
    Ref<TypeParam> figure = GameObject::Create("Figure")->AddComponent<TypeParam>();
    const Vector3 top(1, 2, 3), bottom(4, 0.5f, 6);
    // The second pass with false shows that `Setup` overwrites the pending mark left by the first
    // pass and does not just switch it on.
    for (bool flag : {true, false}) {
        figure->Setup(flag, top, bottom);
        EXPECT_EQ(figure->placementPending, flag);
        EXPECT_FALSE(figure->GetPlacementFlag());
        EXPECT_EQ(figure->GetRampTop(), top);
        EXPECT_EQ(figure->GetRampBottom(), bottom);
        EXPECT_EQ(figure->boardLocalPosition, bottom);
    }
    // The flag read by the capture follows `onRamp`, not `placementPending`, which is false at
    // this point.
    figure->onRamp = true;
    EXPECT_TRUE(figure->GetPlacementFlag());
    Player::ResetWorld();
}

class LaunchedFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        RenderSystem::Install();
        Screen::SetSize(160, 120);
        Ref<GameObject> cameraObject = GameObject::Create("BoardCamera");
        cameraObject->tag = blockbox::FigureNames::figureCameraTag;
        cameraObject->transform()->SetPosition(Vector3(0, 0, -400));
        camera = cameraObject->AddComponent<Camera>();
    }
    void TearDown() override { Player::ResetWorld(); }
    // Nothing has run on the new component yet when this returns. A test that wants its start code
    // done steps one frame first.
    Ref<GameObject> Piece(const Vector3& position) {
        Ref<GameObject> piece = GameObject::CreatePrimitive(PrimitiveType::Cube);
        piece->transform()->SetPosition(position);
        piece->AddComponent<LaunchedFigure>();
        return piece;
    }
    void Frame(int count = 1) { Player::Run(count, 1.0f / 60.0f); }

    Ref<Camera> camera;
    testsupport::LogCapture log;
};

TEST_F(LaunchedFigureTest, FliesAlongItsDirectionUntilItLeavesTheView) {
    Ref<GameObject> piece = Piece(Vector3(0, 0, 0));
    Frame();  // Start
    // Depth 0 is the camera's own plane: 2 * (-361 - (-400)).
    EXPECT_FLOAT_EQ(LaunchedFigure::FlightSpeed(*camera), 78.0f);
    piece->GetComponent<LaunchedFigure>()->Launch(Vector3(1, 0, 0));
    // Ten frames are a sixth of a second, about 13 units at speed 78, so the bound of 0.5 below
    // leaves plenty of room and tests the direction more than the distance.
    Frame(10);
    ASSERT_TRUE(piece);
    EXPECT_GT(piece->transform()->position().x, 0.5f);
    EXPECT_NEAR(piece->transform()->position().y, 0.0f, 1e-4f);
    Frame(600);
    EXPECT_FALSE(piece) << "destroyed once it left the view";
}

TEST_F(LaunchedFigureTest, AFigureOutsideTheViewGoesAtOnceWithoutMoving) {
    Ref<GameObject> piece = Piece(Vector3(0, 5000, 0));
    Ref<LaunchedFigure> figure = piece->GetComponent<LaunchedFigure>();
    figure->Launch(Vector3(1, 0, 0));  // before its Start: it finds its camera itself
    EXPECT_EQ(figure->viewCamera, camera);
    // The piece can still be read right after the launch, unmoved; it is gone after the next
    // frame.
    EXPECT_EQ(piece->transform()->position(), Vector3(0, 5000, 0));
    Frame();
    EXPECT_FALSE(piece);
}

TEST_F(LaunchedFigureTest, ACameraPlacedSoTheRuleGivesNoSpeedStillLetsItLeave) {
    // The rule gives 2 * (-361 - (-361)) = 0 here and 2 * (-361 - 0) = -722 for the camera at
    // depth 0. Both a zero and a negative result must be raised to the minimum.
    camera->transform()->SetPosition(Vector3(0, 0, -361.0f));
    EXPECT_EQ(LaunchedFigure::FlightSpeed(*camera), LaunchedFigure::minimumSpeed);
    camera->transform()->SetPosition(Vector3(0, 0, 0));
    EXPECT_EQ(LaunchedFigure::FlightSpeed(*camera), LaunchedFigure::minimumSpeed);
}

// A camera placed so the speed rule gives nothing: the flight keeps its floor speed, leaves
// the view and is taken off all the same.
TEST_F(LaunchedFigureTest, AFlightWhoseRuleGivesNoSpeedStillLeavesAndIsDestroyed) {
    camera->transform()->SetPosition(Vector3(0, 0, -361.0f));
    Ref<GameObject> piece = Piece(Vector3(0, 0, 0));
    Frame();
    piece->GetComponent<LaunchedFigure>()->Launch(Vector3(1, 0, 0));
    Frame(30);
    ASSERT_TRUE(piece);
    // Thirty frames are half a second, so the expected way is half the minimum speed. The 0.3
    // leaves room for a small difference in when the movement starts.
    EXPECT_NEAR(piece->transform()->position().x, 30 * LaunchedFigure::minimumSpeed / 60.0f, 0.3f);
    // At the floor speed the way out of the view takes longer, so a full minute is allowed instead
    // of the ten seconds used above.
    Frame(60 * 60);
    EXPECT_FALSE(piece);
}
