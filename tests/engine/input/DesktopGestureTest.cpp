// The mouse wheel pinches and the right button drags two fingers, for desktop players.
#include "engine/input/DesktopGestures.h"

#include "tests/engine/input/InputFixture.h"

namespace {

using engine::DesktopGestures;
using engine::Input;
using engine::InputSimulator;
using engine::Vector2;
using Strings = std::vector<std::string>;

// Meaningful while a gesture holds two touches, since it reads the first two.
float FingerDistance() {
    return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
}

class DesktopGestureTest : public InputTest {
protected:
    // The switches are shared by the whole process, so a test that turns them off would otherwise
    // change the tests after it.
    void TearDown() override {
        DesktopGestures::wheelPinchEnabled = true;
        DesktopGestures::rightDragSwipeEnabled = true;
        InputTest::TearDown();
    }
    // 1.5 inches at 96 dpi.
    static constexpr float kStart = 144.0f;
};

TEST_F(DesktopGestureTest, WheelUpSpreadsAPinchAboutThePointer) {
    InputSimulator::MouseMove(Vector2(400, 300));
    // The first notch puts the fingers down at the starting distance, 72 px either side of the
    // pointer: 328 and 472. Its spread shows one frame later, so that the touches begin before
    // they move.
    InputSimulator::Scroll(1.0f);
    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"0:Began", "1:Began"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 400 - kStart / 2, 300);
    EXPECT_VEC2_NEAR(Input::GetTouch(1).position, 400 + kStart / 2, 300);
    EXPECT_VEC2_NEAR(Input::mouseScrollDelta(), 0, 1);
    // The gesture's fingers do not press the mouse.
    EXPECT_FALSE(Input::GetMouseButton(0));

    // No new scroll here: this is the first notch taking effect, 144 * 1.1 = 158.4 px.
    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"0:Moved", "1:Moved"}));
    EXPECT_NEAR(FingerDistance(), kStart * 1.1f, 1e-3f);

    // With the fingers already down, new notches act in the same frame. Each multiplies the
    // distance by 1.1, giving 191.664 px, and each finger takes half the growth: 16.632 px, to the
    // left for finger 0.
    InputSimulator::Scroll(2.0f);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Moved", "1:Moved"}));
    EXPECT_NEAR(FingerDistance(), kStart * 1.1f * 1.1f * 1.1f, 1e-2f);
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, -(kStart * 1.331f - kStart * 1.1f) / 2, 0);

    // A quarter of a second without the wheel lifts the fingers.
    Frame(14);
    EXPECT_EQ(TouchPhases(), (Strings{"0:Stationary", "1:Stationary"}));
    // Fourteen idle frames are 0.233 s; the fifteenth reaches 0.25 s and ends the pinch.
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended", "1:Ended"}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DesktopGestureTest, WheelDownClosesThePinch) {
    InputSimulator::MouseMove(Vector2(400, 300));
    InputSimulator::Scroll(-3.0f);
    // One frame to begin and one to move. Three notches down divide the distance by 1.331, to
    // about 108.2 px, so the right-hand finger moves left.
    Frame(2);
    EXPECT_NEAR(FingerDistance(), kStart / (1.1f * 1.1f * 1.1f), 1e-2f);
    EXPECT_LT(Input::GetTouch(1).deltaPosition.x, 0.0f);
}

TEST_F(DesktopGestureTest, WheelWhileAFingerIsDownOnlyScrolls) {
    // A real finger holds back the pinch, so the touch count stays at one while the wheel is still
    // reported.
    InputSimulator::TouchDown(0, Vector2(10, 10));
    Frame();
    InputSimulator::Scroll(1.0f);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_VEC2_NEAR(Input::mouseScrollDelta(), 0, 1);
}

TEST_F(DesktopGestureTest, RightDragIsATwoFingerSwipe) {
    InputSimulator::MouseMove(Vector2(200, 200));
    InputSimulator::MouseButton(1, true);
    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"0:Began", "1:Began"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 152, 200);  // an inch apart
    EXPECT_VEC2_NEAR(Input::GetTouch(1).position, 248, 200);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Both fingers take the pointer's whole movement, so their distance stays at 96 px and the
    // drag cannot read as a pinch.
    InputSimulator::MouseMove(Vector2(260, 180));
    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"0:Moved", "1:Moved"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 60, -20);
    EXPECT_VEC2_NEAR(Input::GetTouch(1).deltaPosition, 60, -20);
    EXPECT_NEAR(FingerDistance(), 96.0f, 1e-3f);

    // Unlike the pinch, the swipe has no waiting time: its touches end in the frame that reports
    // the release.
    InputSimulator::MouseButton(1, false);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended", "1:Ended"}));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DesktopGestureTest, GesturesCanBeSwitchedOff) {
    DesktopGestures::wheelPinchEnabled = false;
    DesktopGestures::rightDragSwipeEnabled = false;
    InputSimulator::Scroll(1.0f);
    InputSimulator::MouseButton(1, true);
    // The second frame would reveal a gesture that started late. The right button itself still
    // reads as held.
    Frame(2);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(1));
}

}  // namespace
