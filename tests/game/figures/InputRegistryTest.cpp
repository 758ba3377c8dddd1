/*
 * Exercises the table of named axes and buttons together with the on-screen controls that write
 * into it. The tests call the controls' pointer handlers directly with hand-made event data, step
 * the world where time matters, and read the result back by name. Controls and readers share
 * nothing but the name, and the table is reached through static calls, so the fixture resets it
 * around each test. The tilt mapping is checked on its own as a pure function of an acceleration
 * vector.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEventData.h"
#include "game/figures/AxisHoldButton.h"
#include "game/figures/ButtonRelay.h"
#include "game/figures/DragPad.h"
#include "game/figures/InputRegistry.h"
#include "game/figures/OnScreenStick.h"
#include "game/figures/SliderAxis.h"
#include "game/figures/TiltAxis.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace blockbox;

namespace {

// Everything the tests touch is reached through static calls, so leftovers of one test would be
// seen by the next. Hence the reset happens on both sides of each test, and the input system is
// installed after the world has been cleared.
class InputRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        InputSystem::Install();
        InputRegistry::Reset();
    }
    void TearDown() override {
        Player::ResetWorld();
        InputRegistry::Reset();
    }
    // Button edges depend on the frame count, so a test has to step before an edge can appear or
    // disappear.
    static void Frame() { Player::Step(1.0f / 60.0f); }
    static PointerEventData Pointer(int id, Vector2 at) {
        PointerEventData data;
        data.pointerId = id;
        data.position = at;
        return data;
    }
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(InputRegistryTest, AButtonReportsItsEdgeInTheFrameAfterTheChangeOnly) {
    Frame();
    EXPECT_FALSE(InputRegistry::GetButtonDown("Jump")) << "a new button has no edge";
    EXPECT_FALSE(InputRegistry::GetButtonUp("Jump"));
    // Moves to a known frame well past the start. The press falls in frame 10, its edge shows in
    // frame 11 and is gone in frame 12, while GetButton already answers true in frame 10.
    while (Time::frameCount() < 10) {
        Frame();
    }
    InputRegistry::PressButton("Jump");  // frame 10
    EXPECT_TRUE(InputRegistry::GetButton("Jump"));
    EXPECT_FALSE(InputRegistry::GetButtonDown("Jump"));
    Frame();
    EXPECT_TRUE(InputRegistry::GetButtonDown("Jump"));
    Frame();
    EXPECT_FALSE(InputRegistry::GetButtonDown("Jump"));
    InputRegistry::PressButton("Jump");  // still held: nothing changes
    Frame();
    EXPECT_FALSE(InputRegistry::GetButtonDown("Jump"));
    InputRegistry::ReleaseButton("Jump");
    // The release edge also needs one step before it can be read.
    Frame();
    EXPECT_TRUE(InputRegistry::GetButtonUp("Jump"));
    EXPECT_FALSE(InputRegistry::GetButton("Jump"));
}

TEST_F(InputRegistryTest, ANameRegisteredTwiceKeepsTheFirstStateAndLogs) {
    auto first = std::make_shared<InputAxisState>("Turn");
    auto second = std::make_shared<InputAxisState>("Turn");
    InputRegistry::AddAxis(first);
    InputRegistry::AddAxis(second);
    // Compares the pointers, not the names: the second state has the same name, so only identity
    // shows which of the two was kept.
    EXPECT_EQ(InputRegistry::FindAxis("Turn"), first);
    EXPECT_TRUE(log.Contains(LogType::Error, "Turn"));
    // The cast gives the null the type of a name, so the call tested here is removal by name.
    EXPECT_THROW(InputRegistry::RemoveAxis(static_cast<const char*>(nullptr)),
                 std::invalid_argument);
}

TEST_F(InputRegistryTest, TheHardwareSourceRefusesEverySetter) {
    // Source 1 throws on writes and source 0 accepts them. Index 7 leaves the selection as it was,
    // which the next call proves by still throwing.
    InputRegistry::SelectSource(1);
    ButtonRelay relay;
    relay.controlName = "Jump";
    EXPECT_THROW(relay.PressNamedButton(), std::logic_error);
    EXPECT_THROW(InputRegistry::SetAxisValue("Horizontal", 1.0f), std::logic_error);
    InputRegistry::SelectSource(7);  // no such source: nothing changes
    EXPECT_THROW(InputRegistry::CentreAxis("Horizontal"), std::logic_error);
    InputRegistry::SelectSource(0);
    // The relay has one controlName for buttons and axes alike, so the axis it pushes here is
    // called Jump as well.
    relay.PushNamedAxisNegative();
    EXPECT_EQ(InputRegistry::GetAxis("Jump"), -1.0f);
    SliderAxis slider;
    slider.boundAxis = "Speed";
    // The slider's 0.75 arrives as 0.5, as 0.75 * 2 - 1 gives: the middle of the slider is the
    // axis at rest.
    slider.HandleValue(0.75f);
    EXPECT_FLOAT_EQ(InputRegistry::GetAxis("Speed"), 0.5f);
}

TEST_F(InputRegistryTest, AStickReportsItsOffsetOverItsRange) {
    auto object = GameObject::Create("Stick");
    // Must happen before the first frame, since Start takes the position it finds as the place to
    // return to.
    object->transformPtr()->SetPosition({200, 100, 0});
    auto stick = object->AddComponent<OnScreenStick>();
    Frame();  // Start: the rest position
    struct Case {
        float dx;
        float dy;
        float horizontal;
        float vertical;
    };
    // The offsets are divided by a range of 100. 250 is held at 1, and 50.7 gives 0.5 and not
    // 0.507, so the fraction of a unit is dropped first. In the last case each direction is
    // limited by itself: -400 becomes -1 while -30 stays -0.3.
    for (const Case& c :
         {Case{250, 0, 1, 0}, Case{50.7f, 0, 0.5f, 0}, Case{-30, -400, -0.3f, -1}}) {
        PointerEventData drag = Pointer(0, {200 + c.dx, 100 + c.dy});
        stick->OnDrag(drag);
        EXPECT_FLOAT_EQ(InputRegistry::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(InputRegistry::GetAxis("Vertical"), c.vertical);
    }
    // The finger is lifted far from the stick, and this position must not influence where the
    // stick ends.
    PointerEventData up = Pointer(0, {0, 0});
    stick->OnPointerUp(up);
    EXPECT_EQ(InputRegistry::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(object->transformPtr()->position(), Vector3(200, 100, 0)) << "back at rest";
}

// Letting go of a hold button leaves no walk behind, however the value got there.
TEST_F(InputRegistryTest, ReleasingAHoldButtonSetsItsAxisToExactlyZero) {
    auto forward = GameObject::Create("Forward")->AddComponent<AxisHoldButton>();
    forward->boundAxis = "Vertical";
    auto back = GameObject::Create("Back")->AddComponent<AxisHoldButton>();
    back->boundAxis = "Vertical";
    back->targetValue = -1.0f;
    // Called after boundAxis is set, so that both buttons attach to the state registered under
    // Vertical and not to one under another name.
    forward->OnEnable();
    back->OnEnable();
    EXPECT_EQ(forward->axisState, back->axisState) << "one state for one name";
    Frame();
    PointerEventData press = Pointer(0, {10, 10});
    // Several presses without a release build the value up. The release is then compared with
    // EXPECT_EQ, because a value stepped back down could miss zero by a rounding error and leave a
    // slow walk.
    for (int i = 0; i < 7; ++i) {
        forward->OnPointerDown(press);
    }
    EXPECT_GT(InputRegistry::GetAxis("Vertical"), 0.0f);
    forward->OnPointerUp(press);
    EXPECT_EQ(InputRegistry::GetAxis("Vertical"), 0.0f);
    // Both buttons write to one state, so this press starts from the zero the other button left.
    back->OnPointerDown(press);
    EXPECT_LT(InputRegistry::GetAxis("Vertical"), 0.0f);
    back->OnPointerUp(press);
    EXPECT_EQ(InputRegistry::GetAxis("Vertical"), 0.0f);
}

// A pad follows the finger that pressed it, by its id, whatever other fingers do.
TEST_F(InputRegistryTest, ADragPadFollowsItsOwnFingerById) {
    auto object = GameObject::Create("Pad");
    object->transformPtr()->SetPosition({100, 100, 0});
    auto pad = object->AddComponent<DragPad>();
    pad->style = 1;
    Frame();
    InputSimulator::TouchDown(0, {400, 400});  // another finger, first in the touch list
    InputSimulator::TouchDown(3, {100, 100});
    Frame();
    PointerEventData down = Pointer(3, {100, 100});
    pad->OnPointerDown(down);
    PointerEventData other = Pointer(0, {400, 400});
    // A second finger pressing while the pad is tracking must not take it over.
    pad->OnPointerDown(other);
    EXPECT_EQ(pad->pointerId, 3);
    // Finger 0 moves 390 units down and finger 3 moves 60 to the right. If the pad read the wrong
    // finger, Vertical would leave zero and Horizontal would stay there.
    InputSimulator::TouchMove(0, {400, 10});
    InputSimulator::TouchMove(3, {160, 100});
    Frame();
    EXPECT_FLOAT_EQ(InputRegistry::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(InputRegistry::GetAxis("Vertical"), 0.0f);
    pad->OnPointerUp(other);  // not its finger
    EXPECT_TRUE(pad->tracking);
    pad->OnPointerUp(down);
    EXPECT_FALSE(pad->tracking);
    EXPECT_EQ(InputRegistry::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputRegistryTest, TiltMapsPlusOrMinusItsAngleOntoTheAxis) {
    // A zero vector has no direction to measure an angle from, and it has to count as no tilt.
    EXPECT_EQ(TiltAxis::TiltValue(Vector3::zero(), 0, 25, 0), 0.0f);
    // Lying flat, screen up: no tilt.
    EXPECT_NEAR(TiltAxis::TiltValue(Vector3(0, -1, 0), 0, 25, 0), 0.0f, 1e-5f);
    // 30 degrees lies beyond the full angle of 25, so the result is held at exactly 1 or -1 and
    // can be compared with EXPECT_EQ. Axis 0 reads the tilt from x, axis 1 from z.
    const float angle = 30.0f * 3.14159265f / 180.0f;
    EXPECT_EQ(TiltAxis::TiltValue(Vector3(std::sin(angle), -std::cos(angle), 0), 0, 25, 0), 1.0f);
    EXPECT_EQ(TiltAxis::TiltValue(Vector3(0, -std::cos(angle), -std::sin(angle)), 1, 25, 0), -1.0f);
    // This vector is tilted by 45 degrees, which a valid axis such as 0 would report as full
    // deflection.
    EXPECT_EQ(TiltAxis::TiltValue(Vector3(0.5f, -0.5f, 0), 2, 25, 0), 0.0f) << "no such axis";
}
