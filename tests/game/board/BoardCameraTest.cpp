// The board camera: the pinch's arithmetic (inches through the screen's density, the
// finger speeds, the 100-degree rule, the step over the screen width), the clamps, the
// drag turn, and the components driven by simulated touches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "game/board/BoardGestures.h"
#include "game/board/BoardTouchCamera.h"
#include "game/board/DragTurn.h"
#include "game/board/DragZoom.h"
#include "tests/game/board/BoardTestScene.h"

namespace {

using namespace engine;
using blockbox::BoardGestures;
using blockbox::PinchReading;
using boardtest::BoardScene;

// Builds a finger in mid-move. The position is where it stands after the delta, so position minus
// delta gives back the place it came from. The default frame time of a sixtieth turns a delta of
// 50 pixels into 3000 pixels a second.
Touch Moving(Vector2 position, Vector2 delta, float deltaTime = 1.0f / 60.0f) {
    Touch touch;
    touch.position = position;
    touch.deltaPosition = delta;
    touch.deltaTime = deltaTime;
    touch.phase = TouchPhase::Moved;
    return touch;
}

TEST(BoardGesturesTest, ThePinchIsMeasuredInInchesThroughTheScreensDensity) {
    // 300 pixels apart after moving 50 each outwards, at 100 dpi: from 2 to 3 inches.
    const PinchReading reading = BoardGestures::ReadPinch(
        Moving({400, 300}, {50, 0}), Moving({100, 300}, {-50, 0}), 1000.0f, 100.0f);
    EXPECT_FLOAT_EQ(reading.pinchDelta, 1.0f);
    // The same pixels on a denser screen are a smaller change.
    EXPECT_FLOAT_EQ(BoardGestures::ReadPinch(Moving({400, 300}, {50, 0}),
                                             Moving({100, 300}, {-50, 0}), 1000.0f, 200.0f)
                        .pinchDelta,
                    0.5f);
    // 50 pixels divided by a sixtieth of a second.
    EXPECT_FLOAT_EQ(reading.fingerSpeedA, 3000.0f);
    // The deltas (50, 0) and (-50, 0) point in exactly opposite directions. The angle is between
    // the movements, not between the finger positions.
    EXPECT_FLOAT_EQ(reading.angle, 180.0f);
    // 100 pixels of movement in all on a 1000-pixel-wide screen: a step of 5.
    EXPECT_FLOAT_EQ(reading.step, 5.0f);
    // The size of the change is the step and its sign is the opposite of pinchDelta: a growing gap
    // lowers the orthographic size, which shows less of the board.
    EXPECT_FLOAT_EQ(BoardGestures::PinchZoomChange(reading, 5.0f), -5.0f) << "apart zooms in";
}

// One pinch on a 1000-pixel screen at 100 dpi. The deltas are pixels moved in one frame, and
// expectedChange is the change of the orthographic size, so a negative value zooms in.
struct PinchCase {
    const char* name;
    Vector2 deltaA;
    Vector2 deltaB;
    float expectedChange;
};

class PinchRuleTest : public ::testing::TestWithParam<PinchCase> {};

// Both fingers start 200 pixels apart. In the Apart case the gap grows to 220 pixels, and the 20
// pixels moved in all give a step of 1, just as 100 pixels give 5 in the test above.
TEST_P(PinchRuleTest, OnlyFingersMovingAgainstEachOtherZoom) {
    const PinchCase& c = GetParam();
    // The delta is added to the start because ReadPinch expects the position after the move.
    // Passing the bare start would shift the earlier gap instead of the present one.
    const PinchReading reading =
        BoardGestures::ReadPinch(Moving(Vector2(600, 300) + c.deltaA, c.deltaA),
                                 Moving(Vector2(400, 300) + c.deltaB, c.deltaB), 1000.0f, 100.0f);
    // The 5 is the finger speed that the resting finger's 3 pixels a second stays under. The
    // tolerance covers the rounded sines and cosines in the table.
    EXPECT_NEAR(BoardGestures::PinchZoomChange(reading, 5.0f), c.expectedChange, 1e-4f);
}

// The two angled cases keep the second finger's movement at a length of 10 and differ only in
// direction, 100 against 101 degrees, so the angle alone decides between them. The names become
// part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PinchRuleTest,
    ::testing::Values(
        PinchCase{"Apart", {10, 0}, {-10, 0}, -1.0f},
        PinchCase{"Together", {-10, 0}, {10, 0}, 1.0f},
        // Same direction: angle 0.
        PinchCase{"SameWay", {10, 0}, {10, 0}, 0.0f},
        // Exactly 100 degrees does not pinch; a little more does.
        PinchCase{"AtTheAngle", {10, 0}, {10.0f * -0.173648f, 10.0f * 0.984808f}, 0.0f},
        PinchCase{"PastTheAngle", {10, 0}, {10.0f * -0.190809f, 10.0f * 0.981627f}, -1.0f},
        // A resting finger: 0.05 pixels in a sixtieth of a second is 3 pixels a second.
        PinchCase{"RestingFinger", {10, 0}, {-0.05f, 0}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardGesturesTest, AFingerWithoutFrameTimeRestsInsteadOfDividingByZero) {
    EXPECT_EQ(BoardGestures::FingerSpeed({10, 0}, 0.0f), 0.0f);
    EXPECT_EQ(BoardGestures::FingerSpeed({10, 0}, -1.0f), 0.0f);
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for zero or less would let it through.
    EXPECT_EQ(BoardGestures::FingerSpeed({10, 0}, std::nanf("")), 0.0f);
    const PinchReading reading = BoardGestures::ReadPinch(
        Moving({600, 300}, {10, 0}, 0.0f), Moving({400, 300}, {-10, 0}, 0.0f), 1000.0f, 100.0f);
    EXPECT_TRUE(std::isfinite(reading.fingerSpeedA));
    // The fingers do move apart by 20 pixels here, but a speed of 0 counts as resting, so nothing
    // zooms.
    EXPECT_EQ(BoardGestures::PinchZoomChange(reading, 5.0f), 0.0f);
    // Nor does a screen without width or density.
    const PinchReading flat = BoardGestures::ReadPinch(Moving({600, 300}, {10, 0}),
                                                       Moving({400, 300}, {-10, 0}), 0.0f, 0.0f);
    EXPECT_EQ(BoardGestures::PinchZoomChange(flat, 5.0f), 0.0f);
    EXPECT_EQ(BoardGestures::DragTurnStep(50.0f, 0.0f), 0.0f);
}

// The arguments are the wanted zoom, the cap and the zoom to fall back on.
TEST(BoardGesturesTest, TheZoomStaysBetweenTwoAndTheCap) {
    EXPECT_EQ(BoardGestures::ClampZoom(1.0f, 20.0f, 4.0f), 2.0f);
    EXPECT_EQ(BoardGestures::ClampZoom(25.0f, 20.0f, 4.0f), 20.0f);
    EXPECT_EQ(BoardGestures::ClampZoom(12.0f, 20.0f, 4.0f), 12.0f);
    EXPECT_EQ(BoardGestures::ClampZoom(std::nanf(""), 20.0f, 4.0f), 4.0f);
    // Infinity falls back to 4 like NaN does, and is not cut down to the cap of 20.
    EXPECT_EQ(BoardGestures::ClampZoom(INFINITY, 20.0f, 4.0f), 4.0f);
}

// The whole width stands for 360 degrees with the sign reversed: 512 / 1024 * 360 gives 180,
// turned into -180, and -256 pixels give +90.
TEST(BoardGesturesTest, HalfTheScreenWidthTurnsHalfWayRoundTheOtherWay) {
    EXPECT_FLOAT_EQ(BoardGestures::DragTurnStep(512.0f, 1024.0f), -180.0f);
    EXPECT_FLOAT_EQ(BoardGestures::DragTurnStep(-256.0f, 1024.0f), 90.0f);
}

// The scene is a member, so its world and links are already built when SetUp runs, and they are
// torn down only after TearDown.
class BoardCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1000, 800);
        Input::Reset();
        InputAxes::ResetToDefaults();
        InputSystem::Install();
        // With 100 dpi and a width of 1000, the fixture has the same screen measures as the pinch
        // cases above.
        Screen::SetDpi(100.0f);
        touchCamera = scene.manager->AddComponent<blockbox::BoardTouchCamera>();
        // One step runs with the new component in place before a test sets the zoom or queues a
        // gesture.
        BoardScene::Frame();
    }
    void TearDown() override {
        // Simulated touches are shared static state, so leftovers of one gesture must not reach
        // the next test.
        InputSimulator::Clear();
        Input::Reset();
    }

    BoardScene scene;
    Ref<blockbox::BoardTouchCamera> touchCamera;
};

TEST_F(BoardCameraTest, APinchZoomsWithinItsBoundsAndSettlesTheBoardWhenTheFingersLift) {
    scene.camera->orthographicSize = 4.0f;
    // Cleared first, so that the true expected below can come only from the gesture.
    scene.state->boardSettled = false;
    InputSimulator::Pinch({500, 400}, 400.0f, 100.0f, 10);
    // The gesture takes 10 frames; the extra ones leave time for the lifted fingers to be noticed.
    for (int i = 0; i < 14; ++i) {
        BoardScene::Frame();
    }
    EXPECT_GT(scene.camera->orthographicSize, 4.0f) << "fingers together zoom out";
    EXPECT_LE(scene.camera->orthographicSize, touchCamera->zoomCap);
    EXPECT_TRUE(scene.state->boardSettled);

    InputSimulator::Pinch({500, 400}, 50.0f, 900.0f, 10);
    for (int i = 0; i < 14; ++i) {
        BoardScene::Frame();
    }
    // Opening the gap by 850 pixels asks for far more than the way down to 2, so the clamp is
    // reached and the value can be compared exactly.
    EXPECT_EQ(scene.camera->orthographicSize, 2.0f) << "never below 2";
}

TEST_F(BoardCameraTest, APinchDoesNothingWhileInputIsLocked) {
    scene.camera->orthographicSize = 4.0f;
    // The pinch is the same one that zooms out in the test above, so the lock is the only
    // difference.
    scene.state->inputLocked = true;
    InputSimulator::Pinch({500, 400}, 400.0f, 100.0f, 10);
    for (int i = 0; i < 14; ++i) {
        BoardScene::Frame();
    }
    EXPECT_EQ(scene.camera->orthographicSize, 4.0f);
}

TEST_F(BoardCameraTest, TheZoomModesAndTheEditorsCap) {
    touchCamera->SetZoomMode("Standard");
    EXPECT_EQ(touchCamera->modeCap, 20);
    EXPECT_FLOAT_EQ(touchCamera->modeFactor, 1.25f);
    touchCamera->SetZoomMode("Sprite");
    EXPECT_EQ(touchCamera->modeCap, 10);
    touchCamera->SetZoomMode("Other");
    EXPECT_EQ(touchCamera->modeCap, 10);
    touchCamera->SetZoomCap(7);
    // The editor's cap is read back from zoomCap, a field apart from the modeCap that the modes
    // set.
    EXPECT_EQ(touchCamera->zoomCap, 7.0f);
}

TEST_F(BoardCameraTest, ADragOverOpenGroundTurnsTheBoardAndZooms) {
    auto turn = scene.manager->AddComponent<blockbox::DragTurn>();
    auto zoom = scene.manager->AddComponent<blockbox::DragZoom>();
    BoardScene::Frame();
    scene.camera->orthographicSize = 6.0f;
    const float before = scene.board->transformPtr()->eulerAngles().y;
    // Up the screen and to the right, well away from the pieces.
    InputSimulator::Drag({50, 700}, {300, 790}, 20);
    for (int i = 0; i < 24; ++i) {
        BoardScene::Frame();
    }
    // Euler angles wrap round, so -90 may read as 270. DeltaAngle takes the shorter way and keeps
    // the sign.
    const float turned = Mathf::DeltaAngle(before, scene.board->transformPtr()->eulerAngles().y);
    // The drag covers 250 of 1000 pixels, which is 90 degrees. The looser bound of -80 allows for
    // a little movement that does not count.
    EXPECT_LT(turned, -80.0f) << "a quarter of the width to the right turns about -90";
    EXPECT_LT(scene.camera->orthographicSize, 6.0f) << "upwards zooms in";
    EXPECT_FALSE(turn->dragging);
    EXPECT_FALSE(zoom->dragging);
    EXPECT_TRUE(scene.state->boardSettled);
}

}  // namespace
