// OnGUI: dispatched once a frame (headless too), GUI state reset per behaviour, the GUI
// matrix helpers, and buttons reading the pointer.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIUtility.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using uitest::UITest;

class Menu : public Behaviour {
public:
    void OnGUI() override {
        ++calls;
        matrixWasIdentity = GUI::matrix.isIdentity();
        colourWasWhite = GUI::color == Color::white();
        GUI::color = Color::red();
        GUIUtility::RotateAroundPivot(30, {10, 10});
        if (GUI::Button(Rect(100, 100, 200, 50), "Play")) {
            ++pressed;
        }
        GUI::Label(Rect(0, 0, 100, 20), "Score");
    }
    int calls = 0;
    int pressed = 0;
    bool matrixWasIdentity = false;
    bool colourWasWhite = false;
};

class Plain : public Behaviour {
public:
    void Update() override {}
};

class ImmediateGUITest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Input::Reset();
        InputSimulator::Clear();
    }
    void TearDown() override {
        Input::Reset();
        InputSimulator::Clear();
        UITest::TearDown();
    }
};

TEST_F(ImmediateGUITest, OnGUIRunsOncePerFrameWithFreshState) {
    auto first = GameObject::Create("First")->AddComponent<Menu>();
    auto second = GameObject::Create("Second")->AddComponent<Menu>();
    auto plain = GameObject::Create("Plain")->AddComponent<Plain>();
    Frame(3);
    EXPECT_EQ(first->calls, 3);
    EXPECT_EQ(second->calls, 3);
    EXPECT_TRUE(second->matrixWasIdentity) << "the first behaviour's rotation does not leak";
    EXPECT_TRUE(second->colourWasWhite);
    EXPECT_FALSE(plain->dispatch_.onGUI) << "behaviours without OnGUI drop out";
    first->SetEnabled(false);
    Frame();
    EXPECT_EQ(first->calls, 3);
    EXPECT_EQ(second->calls, 4);
}

TEST_F(ImmediateGUITest, ButtonClicksOnReleaseOverIt) {
    auto menu = GameObject::Create("Menu")->AddComponent<Menu>();
    // GUI (150, 125) is the button's middle under the menu's 30 degree turn about (10, 10).
    GUI::matrix = Matrix4x4::identity();
    GUIUtility::RotateAroundPivot(30, {10, 10});
    Vector2 screen = GUIUtility::GUIToScreenPoint({150, 125});
    GUI::matrix = Matrix4x4::identity();
    InputSimulator::Tap(screen);
    Frame(4);
    EXPECT_EQ(menu->pressed, 1);
    // A press elsewhere released over it is no click.
    InputSimulator::Drag({5, 5}, screen, 3);
    Frame(8);
    EXPECT_EQ(menu->pressed, 1);
}

TEST_F(ImmediateGUITest, MatrixHelpersMapGUIPointsToTheScreen) {
    GUI::matrix = Matrix4x4::identity();
    // GUI space is y down from the top-left.
    EXPECT_EQ(GUIUtility::GUIToScreenPoint({10, 20}), Vector2(10, uitest::kScreenHeight - 20));
    // A quarter turn clockwise (on screen) about (100, 100): right of the pivot goes below.
    GUIUtility::RotateAroundPivot(90, {100, 100});
    Vector2 turned = GUIUtility::GUIToScreenPoint({150, 100});
    EXPECT_NEAR(turned.x, 100, 1e-3f);
    EXPECT_NEAR(turned.y, uitest::kScreenHeight - 150, 1e-3f);
    Vector2 back = GUIUtility::ScreenToGUIPoint(turned);
    EXPECT_NEAR(back.x, 150, 1e-3f);
    EXPECT_NEAR(back.y, 100, 1e-3f);
    GUI::matrix = Matrix4x4::identity();
    GUIUtility::ScaleAroundPivot({2, 2}, {100, 100});
    Vector2 scaled = GUIUtility::GUIToScreenPoint({110, 100});
    EXPECT_NEAR(scaled.x, 120, 1e-3f);
    GUI::matrix = Matrix4x4::identity();
}

}  // namespace
