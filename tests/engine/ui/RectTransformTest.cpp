// RectTransform layout: anchors, pivot, offsets, sizes, and the overlay canvas's pixels.
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using uitest::UITest;

// Checks how anchors, pivot, anchored position and size delta combine into a rectangle, first in a
// plain parent and then under an overlay canvas. The table test lays a child out from one set of
// values, compares the derived ones, and then goes the other way, from offsets back to size and
// position. The canvas tests read world corners, which are screen pixels there, and change the
// scale factor, the screen size or the transform to see the layout follow. Their numbers rest on
// an 800 x 600 screen with y up.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The parent spans x -200..200 and y -100..100 in its own space. A child's size is the span
// between its anchors plus sizeDelta, and its pivot sits at anchoredPosition from the point that
// lies at the pivot's fraction between the anchors.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    // Added to the anchor span, so it is the full size when the anchors coincide and usually
    // negative when they are stretched: 400 - 20 leaves a width of 380.
    Vector2 sizeDelta;
    // Expected, in a 400 x 200 parent with its pivot at the centre.
    Rect localRect;         // rect() relative to the pivot
    // Measured from the parent's centre, not its corner. Anchored at the bottom left and moved by
    // (10, 20), the pivot is at (-200 + 10, -100 + 20) = (-190, -80).
    Vector2 pivotInParent;  // localPosition x, y
    // Lower left corner relative to anchorMin, equal to anchoredPosition - pivot * sizeDelta. For
    // the moved case that is (30 - 50, -10 - 25) = (-20, -35).
    Vector2 offsetMin;
    // Upper right corner relative to anchorMax, equal to anchoredPosition + (1 - pivot) *
    // sizeDelta. For the moved case that is (30 + 50, -10 + 25) = (80, 15).
    Vector2 offsetMax;
};

// UITest already derives from the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class RectTransformAnchorTest : public UITest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectTransformAnchorTest, LaysOutInTheParent) {
    const AnchorCase& c = GetParam();
    auto parentObject = GameObject::Create("Parent");
    auto parent = RectTransform::Ensure(*parentObject);
    // With no parent of its own there is no anchor span to add, so the size delta is the whole
    // size.
    parent->SetSizeDelta({400, 200});
    auto childObject = GameObject::Create("Child");
    childObject->transform()->SetParent(parentObject->transform(), false);
    auto child = RectTransform::Ensure(*childObject);
    child->SetAnchorMin(c.anchorMin);
    child->SetAnchorMax(c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchoredPosition);

    // The rect is relative to the child's own pivot, so its corner is -pivot * size and does not
    // change with anchoredPosition. The centred and moved cases share one expected rect for that
    // reason.
    ExpectRect(child->rect(), c.localRect);
    Vector3 local = childObject->transform()->localPosition();
    EXPECT_NEAR(local.x, c.pivotInParent.x, 1e-3f) << c.name;
    EXPECT_NEAR(local.y, c.pivotInParent.y, 1e-3f) << c.name;
    EXPECT_EQ(child->offsetMin(), c.offsetMin) << c.name;
    EXPECT_EQ(child->offsetMax(), c.offsetMax) << c.name;

    // Setting the offsets back reproduces the same layout.
    auto copyObject = GameObject::Create("Copy");
    // The copy needs the same parent, since its anchors are fractions of the parent's size.
    copyObject->transform()->SetParent(parentObject->transform(), false);
    auto copy = RectTransform::Ensure(*copyObject);
    copy->SetAnchorMin(c.anchorMin);
    copy->SetAnchorMax(c.anchorMax);
    copy->SetPivot(c.pivot);
    // The copy still has its default size when the first offset is set, so the layout is only
    // meaningful once both are in. Then sizeDelta is offsetMax - offsetMin and the position is
    // offsetMin + pivot * sizeDelta. For the top strip that gives a height of 0 - (-30) = 30 and y
    // = -30 + 1 * 30 = 0.
    copy->SetOffsetMin(c.offsetMin);
    copy->SetOffsetMax(c.offsetMax);
    EXPECT_EQ(copy->sizeDelta(), c.sizeDelta) << c.name;
    EXPECT_EQ(copy->anchoredPosition(), c.anchoredPosition) << c.name;
}

// The rows cover point anchors, anchors stretched on both axes, on one axis only, and over part of
// the parent. In the uneven case the size is (400 - 30, 200 - 10) = 370 x 190, and the margins are
// 20 and 10 across, 0 and 10 up. When adding a row, derive all four expected values from the
// inputs above them.
INSTANTIATE_TEST_SUITE_P(Table, RectTransformAnchorTest,
                         ::testing::Values(AnchorCase{"centred",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 50},
                                                      Rect(-50, -25, 100, 50),
                                                      {0, 0},
                                                      {-50, -25},
                                                      {50, 25}},
                                           AnchorCase{"moved",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {30, -10},
                                                      {100, 50},
                                                      Rect(-50, -25, 100, 50),
                                                      {30, -10},
                                                      {-20, -35},
                                                      {80, 15}},
                                           AnchorCase{"bottom-left corner, pivot bottom-left",
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 20},
                                                      {100, 50},
                                                      Rect(0, 0, 100, 50),
                                                      {-190, -80},
                                                      {10, 20},
                                                      {110, 70}},
                                           AnchorCase{"top-right corner, pivot top-right",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-5, -5},
                                                      {60, 40},
                                                      Rect(-60, -40, 60, 40),
                                                      {195, 95},
                                                      {-65, -45},
                                                      {-5, -5}},
                                           AnchorCase{"stretched with margins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-20, -40},
                                                      Rect(-190, -80, 380, 160),
                                                      {0, 0},
                                                      {10, 20},
                                                      {-10, -20}},
                                           AnchorCase{"stretched, uneven margins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {5, -5},
                                                      {-30, -10},
                                                      Rect(-185, -95, 370, 190),
                                                      {5, -5},
                                                      {20, 0},
                                                      {-10, -10}},
                                           AnchorCase{"top strip",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 0},
                                                      {0, 30},
                                                      Rect(-200, -30, 400, 30),
                                                      {0, 100},
                                                      {0, -30},
                                                      {0, 0}},
                                           AnchorCase{"left half",
                                                      {0, 0},
                                                      {0.5f, 1},
                                                      {0, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      Rect(0, -100, 200, 200),
                                                      {-200, 0},
                                                      {0, 0},
                                                      {0, 0}}),
                         testsupport::CaseName());

TEST_F(UITest, OverlayCanvasUnitsAreScreenPixels) {
    auto canvas = MakeCanvas();
    auto button = MakeRect("Button", canvas->transform(), {0, 0}, {200, 100});
    // Anchors and pivot move to the bottom left before the position is set, so (50, 60) is the
    // button's lower left pixel.
    button->SetAnchorMin({0, 0});
    button->SetAnchorMax({0, 0});
    button->SetPivot({0, 0});
    button->SetAnchoredPosition({50, 60});
    // The corners go clockwise from the bottom left: bottom left, top left, top right, bottom
    // right. The other tests rely on index 0 and index 2 being opposite corners.
    auto corners = button->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(50, 60, 0));
    EXPECT_EQ(corners[1], Vector3(50, 160, 0));
    EXPECT_EQ(corners[2], Vector3(250, 160, 0));
    EXPECT_EQ(corners[3], Vector3(250, 60, 0));

    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {100, 100}));
    // The button's right edge is at 50 + 200 = 250, so x 260 misses while y 100 is within range.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {260, 100}));
    Vector2 local;
    // An overlay canvas has no camera, hence the nullptr. The result is relative to the pivot,
    // here the lower left corner: (150 - 50, 70 - 60).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {150, 70}, nullptr,
                                                                         local));
    EXPECT_EQ(local, Vector2(100, 10));
}

TEST_F(UITest, ScaleFactorShrinksTheCanvasAndScalesItsPixels) {
    auto canvas = MakeCanvas();
    canvas->SetScaleFactor(2.0f);
    auto root = canvas->GetComponent<RectTransform>();
    // 800 x 600 pixels at two pixels per unit leave 400 x 300 units, centred on the pivot. The new
    // size is read without stepping a frame.
    ExpectRect(root->rect(), Rect(-200, -150, 400, 300));
    auto full = MakeRect("Full", canvas->transform(), {0, 0}, {0, 0});
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    auto corners = full->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    // World corners stay in pixels: the child fills 400 x 300 units, which come back as 800 x 600
    // after scaling.
    EXPECT_EQ(corners[2], Vector3(800, 600, 0));
}

TEST_F(UITest, CanvasScalerMatchesAReferenceResolution) {
    auto canvas = MakeCanvas();
    auto scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Chosen so that the axes disagree: the width ratio is 800 / 400 = 2 and the height ratio 600
    // / 600 = 1.
    scaler->referenceResolution = {400, 600};
    scaler->matchWidthOrHeight = 0.0f;
    // The scaler's fields are plain data, so a forced update is needed after each change before
    // the scale factor is read.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    scaler->matchWidthOrHeight = 1.0f;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    scaler->matchWidthOrHeight = 0.5f;
    Canvas::ForceUpdateCanvases();
    // The halfway blend is geometric: 2^0.5 * 1^0.5 is about 1.414, where a plain average would
    // give 1.5.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-4f);
}

TEST_F(UITest, ScreenResizeRelaysOutAnchoredChildren) {
    auto canvas = MakeCanvas();
    auto corner = MakeRect("Corner", canvas->transform(), {-10, -10}, {50, 50});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    // With the pivot at the top right, this corner is the pivot itself, 10 pixels in from (800,
    // 600).
    EXPECT_EQ(corner->GetWorldCorners()[2], Vector3(790, 590, 0));
    Screen::SetSize(1024, 768);
    // The resize reaches the layout during the frame. The margin of 10 is kept, so the corner
    // moves to (1024 - 10, 768 - 10).
    Frame();
    EXPECT_EQ(corner->GetWorldCorners()[2], Vector3(1014, 758, 0));
}

TEST_F(UITest, MovingTheTransformMovesTheAnchoredPosition) {
    auto canvas = MakeCanvas();
    auto rect = MakeRect("Box", canvas->transform(), {0, 0}, {10, 10});
    rect->transform()->SetLocalPosition({25, 35, 0});
    // Anchors and the canvas's pivot are both central, so local and anchored position are the same
    // numbers here.
    EXPECT_EQ(rect->anchoredPosition(), Vector2(25, 35));
    // A layout pass must not write the old anchored position back over the move.
    Frame();
    EXPECT_EQ(rect->transform()->localPosition(), Vector3(25, 35, 0));
}

TEST_F(UITest, SetInsetAndSizeFromParentEdge) {
    auto canvas = MakeCanvas();
    auto rect = MakeRect("Bar", canvas->transform(), {0, 0}, {10, 10});
    // Each call fixes one axis and leaves the other alone, so both are needed. An inset of 20 puts
    // the top edge at 600 - 20 = 580, and a height of 60 puts the bottom at 520.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 60);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 800);
    auto corners = rect->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 520, 0));
    EXPECT_EQ(corners[2], Vector3(800, 580, 0));
}

}  // namespace
