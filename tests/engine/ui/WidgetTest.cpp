// Toggles, sliders and scroll lists: their values and the notifications they send.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using uitest::UITest;

// The widget tests feed pointer 0 by hand, run frames so that the event system can deliver the
// input, and then compare the widget's state with what its listeners collected. Widgets sit under
// one overlay canvas and are placed in screen pixels, so the coordinates given to the pointer can
// be read straight off the rects. Input has no effect until a frame runs, so each step feeds
// first, calls Frame next and checks last.
class WidgetTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // A rect with its lower-left corner at a screen point, under the canvas.
    Ref<RectTransform> Place(const std::string& name, const Rect& screen) {
        // MakeRect centres the rect, so the anchors and pivot are moved to the lower-left corner
        // before the position is set. As both anchors meet in one point, the size delta stays the
        // plain width and height.
        auto rect = MakeRect(name, canvas->transform(), {0, 0}, {screen.width, screen.height});
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({screen.x, screen.y});
        return rect;
    }
    void Tap(Vector2 at) {
        // Both events are fed before any frame runs, so the two frames that follow have to deliver
        // the whole click.
        pointer->Press(0, at);
        pointer->Release(0);
        Frame(2);
    }
    Ref<Canvas> canvas;
};

TEST_F(WidgetTest, ToggleNotifiesChangesOnly) {
    auto rect = Place("Toggle", Rect(0, 0, 50, 50));
    rect->gameObject()->AddComponent<Image>();
    auto toggle = rect->gameObject()->AddComponent<Toggle>();
    auto check = Place("Check", Rect(10, 10, 30, 30))->gameObject()->AddComponent<Image>();
    // The check mark is a later sibling of the toggle and covers the tap point (25, 25), so as a
    // raycast target it would take the click itself.
    check->raycastTarget = false;
    toggle->graphic = check;
    // Without a fade the alpha is exactly 0 or 1 by the time Tap returns.
    toggle->toggleTransition = Toggle::ToggleTransition::None;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    ASSERT_TRUE(toggle->isOn());
    Tap({25, 25});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(check->tint().a, 0.0f) << "check mark hidden";
    Tap({25, 25});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(check->tint().a, 1.0f);
    // Already on, so this sends nothing; the next call turns it off silently. Only the last
    // SetIsOn is a change that is heard, which makes the third entry after the two taps.
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true, true}));
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto groupObject = GameObject::Create("Group");
    auto group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto rect = Place("Option" + std::to_string(i), Rect(i * 100.0f, 0, 80, 80));
        rect->gameObject()->AddComponent<Image>();
        auto toggle = rect->gameObject()->AddComponent<Toggle>();
        // A new toggle starts on, so the other two are switched off before they join the group.
        // The listener comes last, which keeps the counts at zero until the first tap.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(toggle);
    }
    // x = 140 falls in the second option, which spans 100 to 180. One tap notifies two toggles:
    // the one switched on and the one the group switches off.
    Tap({140, 40});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0}));
    // Tapping the one that is on leaves it on.
    Tap({140, 40});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(group->GetFirstActiveToggle().get(), toggles[1].get());
    // With this set, the group lets its last active toggle go off, so the same tap now leaves none
    // on.
    group->allowSwitchOff = true;
    Tap({140, 40});
    EXPECT_FALSE(group->AnyTogglesOn());
}

struct WholeCase {
    float minValue;
    float maxValue;
    bool wholeNumbers;
    float set;
    float expected;
};

class SliderValueTest : public WidgetTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(SliderValueTest, ClampsAndRounds) {
    const WholeCase& c = GetParam();
    auto slider = Place("Slider", Rect(0, 0, 200, 20))->gameObject()->AddComponent<Slider>();
    // The range and rounding are set before the value, so SetValue works against the final limits:
    // 12 in 0 to 10 gives 10, and -3 in 1 to 5 gives 1.
    slider->SetMinValue(c.minValue);
    slider->SetMaxValue(c.maxValue);
    slider->SetWholeNumbers(c.wholeNumbers);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderValueTest,
                         ::testing::Values(WholeCase{0, 1, false, 0.37f, 0.37f},
                                           WholeCase{0, 10, true, 3.4f, 3.0f},
                                           WholeCase{0, 10, true, 3.6f, 4.0f},
                                           WholeCase{0, 10, true, 2.5f, 2.0f},  // half to even
                                           WholeCase{0, 10, true, 12.0f, 10.0f},
                                           WholeCase{1, 5, true, -3.0f, 1.0f},
                                           WholeCase{-1, 1, false, 0.5f, 0.5f}));

TEST_F(WidgetTest, SliderFollowsTheFingerInWholeSteps) {
    auto rect = Place("Slider", Rect(100, 100, 200, 20));
    rect->gameObject()->AddComponent<Image>();
    auto slider = rect->gameObject()->AddComponent<Slider>();
    auto fillObject = GameObject::Create("Fill");
    fillObject->transform()->SetParent(rect->transform(), false);
    auto fill = RectTransform::Ensure(*fillObject);
    // With no extra size the fill spans exactly its anchors, so the slider can show its value by
    // moving anchorMax.x alone.
    fill->SetSizeDelta({0, 0});
    slider->fillRect = fill;
    slider->SetMaxValue(4);
    slider->SetWholeNumbers(true);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    pointer->Press(0, {150, 110});  // a quarter along: value 1
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    // 155 of 200 pixels is 0.775, times 4 is 3.1, hence 3.
    pointer->Move(0, {255, 110});  // 0.775 of the way: rounds to 3
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // The slider ends at x = 300; the drag keeps hold of the pointer outside the rect and the
    // value clamps to 4.
    pointer->Move(0, {500, 110});  // past the end
    Frame();
    pointer->Release(0);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    // One entry per changed value: the release adds none.
    EXPECT_EQ(heard, (std::vector<float>{1, 3, 4}));
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

class ScrollListTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A 300 x 200 view onto a list 1000 tall, its top at the view's top.
        auto view = Place("View", Rect(100, 100, 300, 200));
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        auto contentObject = GameObject::Create("Content");
        contentObject->transform()->SetParent(view->transform(), false);
        content = RectTransform::Ensure(*contentObject);
        // The content is anchored along the view's top edge and hangs from its own top, so a width
        // delta of 0 means the view's width, and anchoredPosition.y is the distance scrolled: 0 at
        // the top, 1000 - 200 = 800 at the bottom.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 v) { reports.push_back(v.y); });
        // Any report from the first layout is dropped here, so the tests see only those they
        // cause.
        Frame();
        reports.clear();
    }
    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
    std::vector<float> reports;
};

TEST_F(ScrollListTest, ReportsItsValueWhileDragged) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";
    pointer->Press(0, {200, 150});
    Frame();
    // Up by 20 per frame: past the drag threshold after one move.
    for (int i = 1; i <= 10; ++i) {
        pointer->Move(0, {200, 150 + 20.0f * i});
        Frame();
    }
    // The content follows the finger from where the drag began (the first move).
    EXPECT_NEAR(content->anchoredPosition().y, 180.0f, 1e-3f);
    ASSERT_GE(reports.size(), 8u);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_LT(reports[i], reports[i - 1]) << "moving down the list";
    }
    // The normalized position runs from 1 at the top to 0 at the bottom, so 180 of 800 scrolled
    // gives 0.775.
    EXPECT_NEAR(reports.back(), 1.0f - 180.0f / 800.0f, 1e-3f);
    pointer->Release(0);
    Frame();
    // Inertia carries it on after the release, slowing down.
    float released = content->anchoredPosition().y;
    Frame(10);
    float glided = content->anchoredPosition().y;
    EXPECT_GT(glided, released + 10.0f);
    // Five seconds at 60 frames each. The comparison is exact, so the velocity must end at zero
    // and not just become small.
    Frame(300);
    EXPECT_EQ(scroll->velocity, Vector2::zero());
}

TEST_F(ScrollListTest, ElasticEdgeSpringsBack) {
    pointer->Press(0, {200, 250});
    Frame();
    for (int i = 1; i <= 5; ++i) {
        pointer->Move(0, {200, 250 - 30.0f * i});  // pulling down past the top
        Frame();
    }
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -150.0f) << "rubber band gives less than the finger moved";
    pointer->Release(0);
    // Two seconds for the spring to bring the content back to the edge.
    Frame(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollListTest, NormalizedPositionMovesTheContent) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f);
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 1e-3f);
    // The last report must carry the second position, 0.5, and not the 0 set before it.
    Frame();
    ASSERT_FALSE(reports.empty());
    EXPECT_NEAR(reports.back(), 0.5f, 1e-4f);
}

TEST_F(ScrollListTest, ClampedStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    pointer->Press(0, {200, 250});
    Frame();
    pointer->Move(0, {200, 150});
    Frame();
    // The first move only starts the drag; this one would pull the content below the top edge. The
    // check comes while the pointer is still down, so a later spring back could not hide an
    // overshoot.
    pointer->Move(0, {200, 100});
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    pointer->Release(0);
    Frame();
}

}  // namespace
