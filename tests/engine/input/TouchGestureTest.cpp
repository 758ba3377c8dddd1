// Scripted touches as the game reads them, frame by frame: phases, positions, deltas and
// delta times of pinches, two-finger swipes, drags and taps.
#include <cmath>

#include "tests/engine/input/InputFixture.h"

namespace {

using engine::Input;
using engine::InputSimulator;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using Strings = std::vector<std::string>;

// Reads indices 0 and 1, so two touches must be reported in the current frame; GetTouch throws
// std::out_of_range otherwise. The tests check the phases first for that reason.
float FingerDistance() {
    return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
}

TEST_F(InputTest, ScriptedPinchArrivesFrameByFrame) {
    // Centre, starting distance, final distance and number of moving frames. The fingers start
    // half the distance to either side of the centre: 400 - 50 = 350 and 400 + 50 = 450. The
    // gesture takes six frames, one for the down, four for moves and one for the lift.
    InputSimulator::Pinch(Vector2(400, 300), 100.0f, 200.0f, 4);

    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"0:Began", "1:Began"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 350, 300);
    EXPECT_VEC2_NEAR(Input::GetTouch(1).position, 450, 300);
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 0, 0);
    // A touch that has just begun already has a positive delta time, so game code can divide by it
    // to get a speed.
    EXPECT_GT(Input::GetTouch(0).deltaTime, 0.0f);

    for (int step = 1; step <= 4; ++step) {
        Frame();
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(TouchPhases(), (Strings{"0:Moved", "1:Moved"}));
        // The distance grows evenly by (200 - 100) / 4 = 25 a frame, giving 125, 150, 175 and 200.
        EXPECT_NEAR(FingerDistance(), 100.0f + 25.0f * step, 1e-3f);
        // Each finger moves outward by half the growth of the distance.
        EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, -12.5f, 0);
        EXPECT_VEC2_NEAR(Input::GetTouch(1).deltaPosition, 12.5f, 0);
        EXPECT_NEAR(Input::GetTouch(0).deltaTime, kFrame, 1e-4f);
    }

    // The lift has a frame of its own after the last move, and the fingers stay where that move
    // left them. One more frame is needed before the touches leave the list.
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended", "1:Ended"}));
    EXPECT_NEAR(FingerDistance(), 200.0f, 1e-3f);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(InputSimulator::busy());
}

TEST_F(InputTest, PinchThatClosesShrinksTheDistance) {
    InputSimulator::Pinch(Vector2(400, 300), 300.0f, 60.0f, 3);
    // The first frame puts the fingers down at 300 and the second moves them to 300 - 80 = 220.
    // The two frames after that bring 140 and then 60.
    Frame(2);
    float previous = FingerDistance();
    Frame();
    EXPECT_LT(FingerDistance(), previous);
    Frame();
    EXPECT_NEAR(FingerDistance(), 60.0f, 1e-3f);
}

TEST_F(InputTest, TwoFingerSwipeMovesBothFingersTogether) {
    // The 400 px path is split over four moving frames, 100 px in each. Both fingers get the same
    // offset, so their distance must stay at 80 through the whole swipe and a pinch detector sees
    // no change.
    InputSimulator::TwoFingerSwipe(Vector2(100, 300), Vector2(500, 300), 4);

    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"0:Began", "1:Began"}));
    // Side by side across the direction of the swipe, 80 px apart.
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 100, 260);
    EXPECT_VEC2_NEAR(Input::GetTouch(1).position, 100, 340);

    for (int step = 1; step <= 4; ++step) {
        Frame();
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(TouchPhases(), (Strings{"0:Moved", "1:Moved"}));
        EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 100, 0);
        EXPECT_VEC2_NEAR(Input::GetTouch(1).deltaPosition, 100, 0);
        EXPECT_NEAR(FingerDistance(), 80.0f, 1e-3f);
    }
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended", "1:Ended"}));
    // The end point given to the swipe is the midpoint between the fingers, so finger 0 ends 40 px
    // below it, at y = 260.
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 500, 260);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, DragTakesFramesPlusTwoAndEndsAtTheTarget) {
    InputSimulator::Drag(Vector2(10, 10), Vector2(70, 40), 3);
    // One frame for the down, three for the moves and one for the lift. Nothing has run yet, so
    // all five are still pending.
    EXPECT_EQ(InputSimulator::pendingFrames(), 5);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Began"}));
    Frame();
    // A step is (70 - 10) / 3 = 20 by (40 - 10) / 3 = 10, which takes the finger from (10, 10) to
    // (30, 20). Two more steps reach (70, 40).
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 30, 20);
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 20, 10);
    Frame(2);
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 70, 40);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended"}));
    // The lift adds no movement of its own, so code that sums the deltas gets exactly the length
    // of the drag.
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 0, 0);
    EXPECT_FALSE(InputSimulator::busy());
}

TEST_F(InputTest, GesturesRunOneAfterAnother) {
    InputSimulator::Tap(Vector2(50, 50));
    InputSimulator::Drag(Vector2(100, 100), Vector2(200, 100), 1);
    // The tap takes two frames, down and up, and a drag with one moving frame takes three. The
    // second gesture is queued behind the first and does not run beside it.
    EXPECT_EQ(InputSimulator::pendingFrames(), 5);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Began"}));
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended"}));
    Frame();
    // The tap's touch was gone by now, so the drag gets finger id 0 again.
    EXPECT_EQ(TouchPhases(), (Strings{"0:Began"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 100, 100);
}

// Zero and negative counts are both refused with an exception before anything is queued, so a
// failed call leaves no half gesture behind.
TEST_F(InputTest, GestureWithoutFramesIsRefused) {
    EXPECT_THROW(InputSimulator::Drag(Vector2(0, 0), Vector2(1, 1), 0), std::invalid_argument);
    EXPECT_THROW(InputSimulator::Pinch(Vector2(0, 0), 10, 20, -1), std::invalid_argument);
    EXPECT_FALSE(InputSimulator::busy());
}

TEST_F(InputTest, TouchThatDoesNotMoveTurnsStationaryWithGrowingDeltaTime) {
    InputSimulator::TouchDown(3, Vector2(200, 200));
    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"3:Began"}));
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, kFrame, 1e-4f);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"3:Stationary"}));
    // Delta time counts from the last change of the touch, not from the last frame. The down was
    // one frame ago here, two at the next check and three when the move arrives.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, kFrame, 1e-4f);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"3:Stationary"}));
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 2 * kFrame, 1e-4f);
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 0, 0);

    // A move after a pause reports the whole pause as its delta time.
    InputSimulator::TouchMove(3, Vector2(230, 200));
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"3:Moved"}));
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 3 * kFrame, 1e-4f);
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 30, 0);

    // A cancelled touch leaves the way a lifted one does: one frame with its own phase, then gone.
    InputSimulator::TouchCancel(3);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"3:Canceled"}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ChangesWithinOneFrameWaitSoNoPhaseIsLost) {
    // Down, move and up queued for the same frame: the touch still begins unmoved, then
    // ends where it moved to (a move and a lift in one frame make one Ended with the delta).
    InputSimulator::TouchDown(0, Vector2(10, 10));
    InputSimulator::TouchMove(0, Vector2(20, 10));
    InputSimulator::TouchUp(0);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Began"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 10, 10);
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 20, 10);
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 10, 0);
    // The move and the lift both went out in the second frame, so nothing is left for a third.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MovesWithinOneFrameAddUp) {
    InputSimulator::TouchDown(0, Vector2(10, 10));
    Frame();
    InputSimulator::TouchMove(0, Vector2(15, 10));
    // The moves merge into one report with the whole way from the last reported position: (25 -
    // 10, 30 - 10) = (15, 20).
    InputSimulator::TouchMove(0, Vector2(25, 30));
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Moved"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 15, 20);
}

TEST_F(InputTest, FingerIdsAreReusedOnlyAfterTheTouchIsGone) {
    InputSimulator::TouchDown(0, Vector2(10, 10));
    Frame();
    // The lift and the tap fall into the same frame, so the two touches overlap in one report.
    InputSimulator::TouchUp(0);
    InputSimulator::Tap(Vector2(300, 300));
    Frame();
    // The tap cannot take id 0 while the old touch is still reported as ended.
    EXPECT_EQ(TouchPhases(), (Strings{"0:Ended", "1:Began"}));
    // The first of these frames ends the tap on id 1 and the second has no touches at all. The
    // lowest id is then free, so the next tap gets 0 and not 2.
    Frame(2);
    InputSimulator::Tap(Vector2(300, 300));
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Began"}));
}

TEST_F(InputTest, ATouchDownOnAFingerThatIsDownIsIgnoredWithAWarning) {
    InputSimulator::TouchDown(0, Vector2(10, 10));
    Frame();
    // The phase stays Stationary and does not become Moved, which shows that the new position was
    // dropped along with the down.
    InputSimulator::TouchDown(0, Vector2(50, 50));
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Stationary"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "already down"));
}

TEST_F(InputTest, QuickSecondTapCountsUp) {
    InputSimulator::Tap(Vector2(100, 100));
    // The second tap begins two frames after the first and about 3 px away, close enough in time
    // and place to count as the same series.
    InputSimulator::Tap(Vector2(103, 101));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    // These frames show the end of the first tap and the beginning of the second, whose count is
    // already 2 when it begins.
    Frame(2);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Frame(60);  // a second later, far away: a fresh tap
    // Both the pause and the distance differ here, so this check does not tell which of the two
    // started the count afresh.
    InputSimulator::Tap(Vector2(400, 100));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, GetTouchOutOfRangeThrows) {
    // No touch has been made, so even index 0 is out of range. Callers have to check touchCount
    // first.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    InputSimulator::TouchDown(0, Vector2(1, 1));
    Frame();
    EXPECT_NO_THROW(Input::GetTouch(0));
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstTouchIsReported) {
    Input::multiTouchEnabled = false;
    // The pinch still puts two fingers down; the second is left out of what the game reads. The
    // one that remains is finger 0, the first to go down.
    InputSimulator::Pinch(Vector2(400, 300), 100, 200, 2);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, NothingHappensUntilTheInputPhase) {
    InputSimulator::TouchDown(0, Vector2(1, 1));
    // The simulator queues the down and the input phase of the next frame applies it. Within one
    // frame the game therefore reads the same state throughout, while busy() already tells that
    // something is waiting.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(InputSimulator::busy());
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
