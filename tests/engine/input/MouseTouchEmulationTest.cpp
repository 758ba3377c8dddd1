// Mouse and touch stand in for each other: a left press is one touch, the first finger
// moves the mouse and holds button 0.
#include "tests/engine/input/InputFixture.h"

namespace {

using engine::Input;
using engine::InputSimulator;
using engine::KeyCode;
using engine::Vector2;
using Strings = std::vector<std::string>;

// Drops z so the position can be compared with EXPECT_VEC2_NEAR.
Vector2 Mouse() {
    engine::Vector3 p = Input::mousePosition();
    return Vector2(p.x, p.y);
}

TEST_F(InputTest, MousePressIsOneTouch) {
    InputSimulator::MouseMove(Vector2(120, 80));
    // One press is seen twice in the same frame: as touch 0 at the pointer and as mouse button 0.
    InputSimulator::MouseButton(0, true);
    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"0:Began"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 120, 80);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // The touch follows the pointer, and its delta is the step since the last frame: 150 - 120 and
    // 90 - 80.
    InputSimulator::MouseMove(Vector2(150, 90));
    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"0:Moved"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 30, 10);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // With no new event, the held touch turns stationary instead of repeating its last move.
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Stationary"}));

    InputSimulator::MouseButton(0, false);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended"}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The ended touch and the button's release are both reported for one frame and then gone.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, MouseMovesWithoutAPressMakeNoTouch) {
    InputSimulator::MouseMove(Vector2(10, 10));
    // A release without a press before it, and of the right button, must not create a touch
    // either.
    InputSimulator::MouseButton(1, false);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_VEC2_NEAR(Mouse(), 10, 10);
}

TEST_F(InputTest, ClickWithinOneFrameStillShowsDownThenUp) {
    InputSimulator::MouseMove(Vector2(5, 5));
    // The release waits a frame, so code that polls once a frame sees both changes, and the touch
    // has a Began and an Ended.
    InputSimulator::MouseButton(0, true);
    InputSimulator::MouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(TouchPhases(), (Strings{"0:Began"}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended"}));
}

TEST_F(InputTest, FirstTouchMovesTheMouseAndHoldsButtonZero) {
    InputSimulator::TouchDown(0, Vector2(300, 200));
    Frame();
    EXPECT_VEC2_NEAR(Mouse(), 300, 200);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_EQ(Input::touchCount(), 1) << "the emulated press must not make a second touch";

    // A second finger neither moves the mouse nor presses anything.
    InputSimulator::TouchDown(1, Vector2(500, 500));
    // Both fingers act in this frame, and the mouse takes its movement from the first: 320 - 300
    // and 210 - 200.
    InputSimulator::TouchMove(0, Vector2(320, 210));
    Frame();
    EXPECT_VEC2_NEAR(Mouse(), 320, 210);
    EXPECT_VEC2_NEAR(Input::mousePositionDelta(), 20, 10);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    // Lifting the first finger releases button 0 although another finger is still down.
    InputSimulator::TouchUp(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The finger still down does not take over the mouse.
    InputSimulator::TouchMove(1, Vector2(600, 500));
    // The mouse stays where the first finger left it.
    Frame();
    EXPECT_VEC2_NEAR(Mouse(), 320, 210);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, AFingerDoesNotTakeTheMouseFromARealPress) {
    InputSimulator::MouseMove(Vector2(50, 50));
    InputSimulator::MouseButton(0, true);
    Frame();
    // The real press already owns the mouse and touch 0. The finger gets a touch of its own under
    // id 5, but neither moves the pointer nor presses again.
    InputSimulator::TouchDown(5, Vector2(400, 400));
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Stationary", "5:Began"}));
    EXPECT_VEC2_NEAR(Mouse(), 50, 50);
    // The real release still ends the press, even with the finger down; the finger does not keep
    // button 0 held.
    InputSimulator::MouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TouchEmulationCanBeSwitchedOff) {
    // The finger leaves the pointer at its reset position and presses nothing. The fixture's
    // TearDown turns the switch back on.
    Input::simulateMouseWithTouches = false;
    InputSimulator::TouchDown(0, Vector2(300, 200));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_VEC2_NEAR(Mouse(), 0, 0);
}

TEST_F(InputTest, Fire1FollowsATouchThroughTheMouse) {
    // No key or mouse event is queued, so the button can be reached through the emulated mouse
    // press alone: down in the first frame, up in the second.
    InputSimulator::Tap(Vector2(10, 10));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

}  // namespace
