// Legacy screen textures: where they land for a viewport position, scale and pixel inset.
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using uitest::UITest;

struct PlacementCase {
    // Serves as the object's name, the failure message and the test's name suffix, so it must be
    // unique in the table and use only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    Vector3 position;  // viewport x, y; z depth
    Vector3 scale;     // fraction of the screen
    // Added on top of the scaled size: x and y shift the lower-left corner, width and height
    // enlarge the rect. With a scale of zero it sets the size alone.
    Rect pixelInset;
    Rect expected;  // on an 800 x 600 screen
    // The two hit points are in screen pixels, not in viewport fractions like the position.
    Vector3 inside;
    Vector3 outside;
};

class GUITexturePlacementTest : public UITest,
                                public ::testing::WithParamInterface<PlacementCase> {};

// Each row is placed from scratch and checked right after setup, with no frame run, so the rect
// must follow directly from the transform and the inset.
TEST_P(GUITexturePlacementTest, ScreenRectAndHitTest) {
    const PlacementCase& c = GetParam();
    auto object = GameObject::Create(c.name);
    object->transform()->SetPosition(c.position);
    object->transform()->SetLocalScale(c.scale);
    auto gui = object->AddComponent<GUITexture>();
    gui->texture = Texture2D::whiteTexture();
    gui->pixelInset = c.pixelInset;

    Rect rect = gui->GetScreenRect();
    EXPECT_FLOAT_EQ(rect.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(rect.y, c.expected.y) << c.name;
    EXPECT_FLOAT_EQ(rect.width, c.expected.width) << c.name;
    EXPECT_FLOAT_EQ(rect.height, c.expected.height) << c.name;
    EXPECT_TRUE(gui->HitTest(c.inside)) << c.name;
    EXPECT_FALSE(gui->HitTest(c.outside)) << c.name;
    // The lower-left corner is inside, the upper-right one just outside.
    EXPECT_TRUE(gui->HitTest({rect.xMin(), rect.yMin(), 0}));
    EXPECT_FALSE(gui->HitTest({rect.xMax(), rect.yMax(), 0}));
}

// The position marks the centre of the scaled part, and the inset is then added. For
// scale_plus_inset, x is 0.25 * 800 - 400 / 2 - 10 = -10 and the width is 0.5 * 800 + 20 = 420.
// Likewise y is 450 - 75 + 5 = 380 and the height is 150 + 10 = 160. A rect may reach past the
// screen edge, as the negative x shows.
INSTANTIATE_TEST_SUITE_P(Table, GUITexturePlacementTest,
                         ::testing::Values(PlacementCase{"centre_inset_only",
                                                         {0.5f, 0.5f, 0},
                                                         {0, 0, 1},
                                                         Rect(-32, -32, 64, 64),
                                                         Rect(368, 268, 64, 64),
                                                         {400, 300, 0},
                                                         {440, 300, 0}},
                                           PlacementCase{"bottom_left_toolbar_button",
                                                         {0, 0, 0},
                                                         {0, 0, 1},
                                                         Rect(10, 10, 96, 96),
                                                         Rect(10, 10, 96, 96),
                                                         {50, 50, 0},
                                                         {5, 50, 0}},
                                           PlacementCase{"top_right_hanging_down",
                                                         {1, 1, 0},
                                                         {0, 0, 1},
                                                         Rect(-74, -74, 64, 64),
                                                         Rect(726, 526, 64, 64),
                                                         {780, 580, 0},
                                                         {795, 595, 0}},
                                           PlacementCase{"full_screen_by_scale",
                                                         {0.5f, 0.5f, 0},
                                                         {1, 1, 1},
                                                         Rect(0, 0, 0, 0),
                                                         Rect(0, 0, 800, 600),
                                                         {1, 599, 0},
                                                         {-1, 300, 0}},
                                           PlacementCase{"scale_plus_inset",
                                                         {0.25f, 0.75f, 0},
                                                         {0.5f, 0.25f, 1},
                                                         Rect(-10, 5, 20, 10),
                                                         Rect(-10, 380, 420, 160),
                                                         {200, 450, 0},
                                                         {200, 375, 0}},
                                           PlacementCase{"depth_does_not_move_it",
                                                         {0.5f, 0, 7},
                                                         {0, 0, 1},
                                                         Rect(-50, 0, 100, 40),
                                                         Rect(350, 0, 100, 40),
                                                         {400, 20, 0},
                                                         {400, 41, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITest, GUITextureFollowsTheScreenSize) {
    auto object = GameObject::Create("Corner");
    // Viewport (1, 0) is the lower-right corner. The inset reaches 100 pixels left from there, so
    // x is 800 - 100 = 700.
    object->transform()->SetPosition({1, 0, 0});
    object->transform()->SetLocalScale({0, 0, 1});
    auto gui = object->AddComponent<GUITexture>();
    gui->pixelInset = Rect(-100, 0, 100, 50);
    EXPECT_FLOAT_EQ(gui->GetScreenRect().x, 700);
    // No frame runs between the resize and the next query, so the rect must use the current screen
    // size rather than a stored one: 1280 - 100 = 1180.
    Screen::SetSize(1280, 720);
    EXPECT_FLOAT_EQ(gui->GetScreenRect().x, 1180);
}

TEST_F(UITest, GUIElementsAreListedWhileActive) {
    auto object = GameObject::Create("Tex");
    auto gui = object->AddComponent<GUITexture>();
    // Kept as a reference, so the second search sees the live list after the element is disabled
    // and not an earlier copy.
    auto& elements = GUIElement::activeElements();
    EXPECT_NE(std::find(elements.begin(), elements.end(), gui.get()), elements.end());
    gui->SetEnabled(false);
    // The search starts afresh with new iterators, because removing an element from the list may
    // invalidate the old ones.
    EXPECT_EQ(std::find(elements.begin(), elements.end(), gui.get()), elements.end());
}

TEST_F(UITest, GUITextIsAnchoredAtItsPosition) {
    auto object = GameObject::Create("Score");
    // This is the middle of the top edge, (400, 600) on the 800 x 600 screen. The offset then
    // lowers the anchor point to y 590.
    object->transform()->SetPosition({0.5f, 1.0f, 0});
    auto text = object->AddComponent<GUIText>();
    text->text = "Score 100";
    // With this anchor the point is the middle of the text's top edge, so the text is centred on x
    // 400 and hangs down from y 590.
    text->anchor = TextAnchor::UpperCenter;
    text->pixelOffset = {0, -10};
    Rect rect = text->GetScreenRect();
    EXPECT_NEAR(rect.center().x, 400, 0.01f);
    EXPECT_NEAR(rect.yMax(), 590, 0.01f);
    // Only a lower bound is checked, since the exact width depends on the font's metrics.
    EXPECT_GT(rect.width, 50);
    // Ten pixels below the top edge and on the centre line, so the point falls within the first
    // line of text.
    EXPECT_TRUE(text->HitTest({400, 580, 0}));
}

}  // namespace
