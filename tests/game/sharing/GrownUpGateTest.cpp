// The two grown-up gates: the 40% swipe rule on a 2048 x 1536 screen, the arrows they show,
// the two-finger gesture and the disarming by HideAll.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/sharing/ExternalLinkGate.h"
#include "game/sharing/GateSwipe.h"
#include "game/sharing/SwipeArrowGate.h"
#include "tests/game/sharing/SharingFixture.h"

namespace {

using blockbox::ExternalLinkGate;
using blockbox::GateDirection;
using blockbox::GateSwipe;
using blockbox::SwipeArrowGate;
using engine::GameObject;
using engine::InputSimulator;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// Checks the 40% rule first as plain arithmetic and then through live components. A table of
// swipes goes through GateSwipe::Passes twice with the two screen sides swapped, which is the only
// difference between the gates' limits. The two fixtures then build a gate in an empty world, run
// frames, arm it with Show and send simulated touches. More frames must follow each gesture before
// the gate's flags, arrows and pass counter are read.
struct SwipeCase {
    std::string name;
    GateDirection direction;
    Vector3 end;  // from the origin
    bool arrowGatePasses;
    bool linkGatePasses;
};

// The arrow gate needs more than 819.2 px vertically and 614.4 px sideways; the link gate
// 614.4 vertically and 819.2 sideways. Exactly 40% does not pass.
const std::vector<SwipeCase> kSwipes = {
    {"down 820", GateDirection::Down, {0, -820, 0}, true, true},
    {"down exactly 819.2", GateDirection::Down, {0, -819.2f, 0}, false, true},
    {"down 700", GateDirection::Down, {0, -700, 0}, false, true},
    {"down exactly 614.4", GateDirection::Down, {0, -614.4f, 0}, false, false},
    {"up 820", GateDirection::Up, {0, 820, 0}, true, true},
    {"up the wrong way", GateDirection::Up, {0, -1000, 0}, false, false},
    {"left 615", GateDirection::Left, {-615, 0, 0}, true, false},
    {"left exactly 614.4", GateDirection::Left, {-614.4f, 0, 0}, false, false},
    {"left 820", GateDirection::Left, {-820, 0, 0}, true, true},
    {"right exactly 819.2", GateDirection::Right, {819.2f, 0, 0}, true, false},
    {"right the wrong way", GateDirection::Right, {-1000, 0, 0}, false, false},
};

class SwipeRuleTest : public ::testing::TestWithParam<SwipeCase> {};

// The fourth argument measures sideways swipes and the fifth vertical ones. For "down 700" the
// arrow gate compares 700 with 0.4 x 2048 = 819.2 and refuses, while the link gate compares it
// with 0.4 x 1536 = 614.4 and passes.
TEST_P(SwipeRuleTest, PassesOverFortyPercentOfTheReferenceSide) {
    const SwipeCase& c = GetParam();
    // Arrow gate: vertical against the width, sideways against the height.
    EXPECT_EQ(GateSwipe::Passes(c.direction, Vector3(), c.end, 1536, 2048), c.arrowGatePasses);
    // Link gate: vertical against the height, sideways against the width.
    EXPECT_EQ(GateSwipe::Passes(c.direction, Vector3(), c.end, 2048, 1536), c.linkGatePasses);
}

INSTANTIATE_TEST_SUITE_P(Swipes, SwipeRuleTest, ::testing::ValuesIn(kSwipes),
                         testsupport::CaseName());

// Only the start of the name counts, so the bare "Up" is enough while the cut-off "Dow" gives
// None. The arrow gate fixture relies on this with names such as "UpOne".
TEST(GateDirectionTest, ArrowNamesBeginWithTheirDirection) {
    EXPECT_EQ(GateSwipe::DirectionOfName("DownArrow"), GateDirection::Down);
    EXPECT_EQ(GateSwipe::DirectionOfName("LeftArrow"), GateDirection::Left);
    EXPECT_EQ(GateSwipe::DirectionOfName("RightArrow"), GateDirection::Right);
    EXPECT_EQ(GateSwipe::DirectionOfName("UpArrow"), GateDirection::Up);
    EXPECT_EQ(GateSwipe::DirectionOfName("Up"), GateDirection::Up);
    EXPECT_EQ(GateSwipe::DirectionOfName("Dow"), GateDirection::None);
    EXPECT_EQ(GateSwipe::DirectionOfName(""), GateDirection::None);
}

class SwipeArrowGateTest : public sharingtest::SharingTest {
protected:
    void SetUp() override {
        // The base SetUp resets the world, so it has to run before any object is created here.
        SharingTest::SetUp();
        Ref<GameObject> holder = GameObject::Create("SwipeGate");
        gate = holder->AddComponent<SwipeArrowGate>();
        // Arrows 0 and 1 never show; 2 and 3 both point up, so every Show asks for an
        // upward swipe.
        for (const char* name : {"DownNever", "LeftNever", "UpOne", "UpTwo"}) {
            Ref<GameObject> arrow = GameObject::Create(name);
            // Arrows start inactive so that ActiveArrows counts just those the gate has switched
            // on.
            arrow->SetActive(false);
            gate->arrows.push_back(arrow);
        }
        gate->onPassed = [this] { ++passes; };
        Frame(2);
    }
    int ActiveArrows() const {
        int count = 0;
        for (const auto& arrow : gate->arrows) {
            count += arrow->activeSelf();
        }
        return count;
    }
    // Screen y grows upwards. The longest swipe used, 1000, ends at y = 1200 and so stays on the
    // 1536 px high screen.
    void SwipeUp(float length) {
        InputSimulator::TwoFingerSwipe(Vector2(1000, 200), Vector2(1000, 200 + length), 6);
        Frame(10);
    }

    Ref<SwipeArrowGate> gate;
    int passes = 0;
};

// Either arrow is a valid choice, so one call would prove little; forty calls give a wrong choice
// room to show. There is no HideAll between them, so Show must also work on a gate that is already
// shown.
TEST_F(SwipeArrowGateTest, ShowsArrowTwoOrThreeOnly) {
    for (int i = 0; i < 40; ++i) {
        gate->Show();
        ASSERT_TRUE(gate->shown);
        EXPECT_FALSE(gate->arrows[0]->activeSelf());
        EXPECT_FALSE(gate->arrows[1]->activeSelf());
        EXPECT_TRUE(gate->arrowName == "UpOne" || gate->arrowName == "UpTwo");
    }
    EXPECT_EQ(SwipeArrowGate::instance.get(), gate.get());
}

// A swipe that is too short leaves the gate armed, so the second one can still pass without
// another Show. Passing then clears both flags and hides the arrows.
TEST_F(SwipeArrowGateTest, ALongTwoFingerSwipePassesOnce) {
    gate->Show();
    SwipeUp(700);  // 700 < 819.2: too short
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(gate->shown);
    SwipeUp(1000);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(gate->shown);
    EXPECT_FALSE(gate->active);
    EXPECT_EQ(ActiveArrows(), 0);
    // The same swipe passed a moment ago, so an unchanged count shows that the gate is disarmed
    // and not that the gesture was poor.
    SwipeUp(1000);  // inactive now
    EXPECT_EQ(passes, 1);
}

TEST_F(SwipeArrowGateTest, OneFingerNeverPasses) {
    gate->Show();
    // The drag covers 1300 px, well over 819.2, so the single finger is the only reason to refuse
    // it.
    InputSimulator::Drag(Vector2(1000, 100), Vector2(1000, 1400), 6);
    Frame(10);
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(gate->active);
}

TEST_F(SwipeArrowGateTest, HidingDisarmsTheGate) {
    gate->Show();
    gate->HideAll();
    EXPECT_FALSE(gate->shown);
    // The flag must drop within HideAll itself, but the arrows get 0.3 s, which is 18 frames of
    // 1/60 s, to disappear.
    Seconds(0.3f);
    EXPECT_EQ(ActiveArrows(), 0);
    SwipeUp(1000);
    EXPECT_EQ(passes, 0);
}

class ExternalLinkGateTest : public sharingtest::SharingTest {
protected:
    void SetUp() override {
        SharingTest::SetUp();
        Ref<GameObject> holder = GameObject::Create("LinkGate");
        gate = holder->AddComponent<ExternalLinkGate>();
        container = GameObject::Create("Arrows");
        // The order of the children matters: index 1 is the left arrow and index 2 the right one,
        // and the first test looks them up by these numbers.
        for (const char* name : {"Unused", "LeftArrow", "RightArrow", "Spare"}) {
            GameObject::Create(name)->transform()->SetParent(container->transform());
        }
        container->SetActive(false);
        gate->arrowsContainer = container;
        gate->url = "http://127.0.0.1:9/help";
        Frame();
    }
    Ref<ExternalLinkGate> gate;
    Ref<GameObject> container;
};

TEST_F(ExternalLinkGateTest, ShowsRightOrLeftAndASwipeThatWayOpens) {
    gate->Show();
    ASSERT_TRUE(gate->active);
    EXPECT_TRUE(container->activeSelf());
    bool right = gate->direction == "Right";
    EXPECT_TRUE(right || gate->direction == "Left");
    EXPECT_TRUE(container->transform()->GetChild(right ? 2 : 1)->gameObject()->activeSelf());
    float way = right ? 1.0f : -1.0f;
    // 900 px is more than the 819.2 needed sideways, and starting from the middle it ends at x =
    // 124 or 1924, still on the screen.
    InputSimulator::TwoFingerSwipe(Vector2(1024, 700), Vector2(1024 + way * 900, 700), 6);
    Frame(10);
    EXPECT_FALSE(gate->active);
    EXPECT_FALSE(container->activeSelf());
}

TEST_F(ExternalLinkGateTest, AThirdFingerSpoilsTheGesture) {
    gate->Show();
    float way = gate->direction == "Right" ? 1.0f : -1.0f;
    InputSimulator::TouchDown(0, Vector2(1000, 600));
    InputSimulator::TouchDown(1, Vector2(1000, 700));
    InputSimulator::TouchDown(2, Vector2(1000, 800));
    // This frame lets the gate see three fingers at once. Without it the third would come and go
    // between two frames and leave no trace.
    Frame();
    InputSimulator::TouchUp(2);
    Frame();
    // The remaining two fingers now make a swipe long enough to pass in the right direction, so
    // only the earlier third finger can keep the gate active.
    InputSimulator::TouchMove(0, Vector2(1000 + way * 900, 600));
    InputSimulator::TouchMove(1, Vector2(1000 + way * 900, 700));
    Frame();
    InputSimulator::TouchUp(0);
    InputSimulator::TouchUp(1);
    Frame(3);
    EXPECT_TRUE(gate->active);
}

TEST_F(ExternalLinkGateTest, HidingDisarmsTheGate) {
    gate->Show();
    gate->HideAll();
    // No frame runs after HideAll, so this gate must drop its flag and hide its container within
    // the call.
    EXPECT_FALSE(gate->active);
    EXPECT_FALSE(container->activeSelf());
}

}  // namespace
