// Choosing what the next touch makes: the piece-type buttons' table and presses, the
// palette's snap to its 24 swatches, and free placement's drop area and drop point.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Ray.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/ColourPalettePicker.h"
#include "game/board/PieceTypeButton.h"
#include "game/board/PlaneDropper.h"
#include "game/board/TemplateHolder.h"
#include "game/board/TypeButtonGroup.h"
#include "tests/game/board/BoardTestScene.h"

namespace {

using namespace engine;
using blockbox::ColourPalettePicker;
using blockbox::PieceTypeButton;
using blockbox::PlaneDropper;
using boardtest::BoardScene;
using N = blockbox::BoardObjectNames;

// ---- the type table, as the buttons' table gives it ----

TEST(PieceTypeTableTest, EveryButtonSelectsItsType) {
    // Indexed by button number less one. Types do not simply follow the buttons: button 16 selects
    // 19 and button 28 selects 1. Button 20, the free piece's, has no type and gives -1.
    const int types[28] = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                           15, 19, 16, 20, 17, -1, 18, 21, 22, 23, 24, 25, 26, 1};
    for (int button = 1; button <= 28; ++button) {
        EXPECT_EQ(PieceTypeButton::TypeOfButton(button), types[button - 1]) << "button " << button;
    }
    // Buttons 30 to 34 stand for the type of the same number.
    for (int button = 30; button <= 34; ++button) {
        EXPECT_EQ(PieceTypeButton::TypeOfButton(button), button);
    }
    // Numbers without a button give the same -1 as button 20, so the result alone cannot tell the
    // two apart.
    EXPECT_EQ(PieceTypeButton::TypeOfButton(0), -1);
    EXPECT_EQ(PieceTypeButton::TypeOfButton(29), -1);
}

// ---- the palette's snap ----

constexpr float kU[8] = {0.096f, 0.213f, 0.327f, 0.441f, 0.554f, 0.672f, 0.785f, 0.903f};
// Swatches are numbered along the rows, eight to a row, and v falls as the row number rises, so
// row 0 has the greatest v.
constexpr float kV[3] = {0.75f, 0.504f, 0.248f};

class SwatchSnapTest : public ::testing::TestWithParam<int> {};

TEST_P(SwatchSnapTest, ATouchNearASwatchChoosesIt) {
    const int i = GetParam();
    // Swatch 11, for example, has column index 11 % 8 = 3 and row 11 / 8 = 1, which gives the
    // texel (0.441, 0.504).
    const Vector2 texel(kU[i % 8], kV[i / 8]);
    EXPECT_EQ(ColourPalettePicker::SwatchTexel(i), texel);
    EXPECT_EQ(ColourPalettePicker::NearestSwatch(texel), i);
    // Anywhere in the swatch's own cell, short of halfway to a neighbour.
    EXPECT_EQ(ColourPalettePicker::NearestSwatch(texel + Vector2(0.04f, -0.08f)), i);
    // Neighbouring columns are at least 0.113 apart and rows at least 0.246, so shifts of 0.04 and
    // 0.1 stay under half of either gap.
    EXPECT_EQ(ColourPalettePicker::NearestSwatch(texel + Vector2(-0.04f, 0.1f)), i);
}

// The end of the range is not included, so this runs swatches 0 to 23.
INSTANTIATE_TEST_SUITE_P(AllSwatches, SwatchSnapTest, ::testing::Range(0, 24));

TEST(SwatchSnapTest, TheSnapSwitchesHalfwayBetweenTwoSwatchesAndTiesKeepTheLowerIndex) {
    // Between columns 1 and 2 of row 0 (u 0.096 and 0.213), and between rows 0 and 1.
    EXPECT_EQ(ColourPalettePicker::NearestSwatch({0.1540f, 0.75f}), 0);
    // The halfway point is (0.096 + 0.213) / 2 = 0.1545, so 0.1540 and 0.1550 fall on either side
    // of it.
    EXPECT_EQ(ColourPalettePicker::NearestSwatch({0.1550f, 0.75f}), 1);
    // Rows 0 and 1 meet at v = (0.75 + 0.504) / 2 = 0.627. Crossing it in the same column moves
    // the index by a whole row, from 2 to 10.
    EXPECT_EQ(ColourPalettePicker::NearestSwatch({0.327f, 0.628f}), 2);
    EXPECT_EQ(ColourPalettePicker::NearestSwatch({0.327f, 0.626f}), 10);
    // A texel exactly as far from two swatches (as the floats come out) takes the lower.
    const engine::Vector2 a = ColourPalettePicker::SwatchTexel(3);
    const engine::Vector2 b = ColourPalettePicker::SwatchTexel(4);
    engine::Vector2 middle((a.x + b.x) / 2.0f, a.y);
    // Rounding may leave the computed middle slightly nearer to one swatch. There is then no tie
    // to test, so the check is made only when both distances are equal.
    if (engine::Vector2::Distance(middle, a) == engine::Vector2::Distance(middle, b)) {
        EXPECT_EQ(ColourPalettePicker::NearestSwatch(middle), 3);
    }
    // Far outside the palette the nearest corner swatch wins.
    EXPECT_EQ(ColourPalettePicker::NearestSwatch({-5.0f, -5.0f}), 16);
    // Index 7 is the last column of row 0, and 16 above is the first column of row 2: opposite
    // corners of the palette.
    EXPECT_EQ(ColourPalettePicker::NearestSwatch({5.0f, 5.0f}), 7);
}

// ---- free placement ----

struct DropCase {
    // Becomes part of the test's name through the lambda below, so it must be unique and hold only
    // characters that googletest allows there.
    const char* name;
    float x;  // screen fractions
    float y;
    bool drops;
};

class DropAreaTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropAreaTest, OnlyTheOpenPartOfTheScreenDrops) {
    const DropCase& c = GetParam();
    // Fractions become pixels of a 1000 by 800 screen: 0.195 gives y = 156, below the release
    // limit of 160, while 0.21 gives 168 and drops.
    EXPECT_EQ(PlaneDropper::InDropArea(c.x * 1000.0f, c.y * 800.0f, 1000.0f, 800.0f), c.drops);
}

// The top is closed only towards the right: at height 0.9 a touch at x 0.72 is refused, but one at
// 0.5 drops.
INSTANTIATE_TEST_SUITE_P(Cases, DropAreaTest,
                         ::testing::Values(DropCase{"Centre", 0.5f, 0.5f, true},
                                           // Passes the bars but not the release limit y > 0.2 h.
                                           DropCase{"JustAboveTheBar", 0.5f, 0.195f, false},
                                           DropCase{"AboveTheLimit", 0.5f, 0.21f, true},
                                           // Passes the left strip but not x > 0.1 w.
                                           DropCase{"LeftLimit", 0.08f, 0.5f, false},
                                           DropCase{"RightStrip", 0.93f, 0.5f, false},
                                           DropCase{"TopRightCorner", 0.72f, 0.9f, false},
                                           DropCase{"TopMiddle", 0.5f, 0.9f, true},
                                           DropCase{"BottomBar", 0.5f, 0.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DropPointTest, TheRayMeetsThePlaneAtHeightTenOrNowhere) {
    Vector3 point;
    // The ray starts at height 20 and moves one along z for each unit it falls, so it reaches
    // height 10 at z = 10. The assert comes first because the point has a meaning only when the
    // call succeeds.
    ASSERT_TRUE(PlaneDropper::DropPoint(Ray({0, 20, 0}, {0, -1, 1}), point));
    EXPECT_EQ(point, Vector3(0, 10, 10));
    // A ray parallel to the plane has no drop point (and no division by zero).
    EXPECT_FALSE(PlaneDropper::DropPoint(Ray({0, 20, 0}, {1, 0, 0}), point));
}

// ---- the buttons and the palette in a scene ----

class SelectionSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1000, 800);
        Input::Reset();
        InputAxes::ResetToDefaults();
        InputSystem::Install();
        auto& links = blockbox::BoardLinks::Get();
        // The links write into the scene and this fixture, so a test can read back what a press
        // chose.
        links.selectType = [this](int type) { scene.selectedType = type; };
        links.choosePaint = [this](const Color& colour, const Vector2& texel) {
            chosenColour = colour;
            scene.texel = texel;
        };
        // The lambdas read the members when called, so a test can raise or lower either flag
        // midway.
        links.gateShown = [this] { return gateShown; };
        links.replayBusy = [this] { return replayBusy; };
        Ref<GameObject> persistent = GameObject::Create(N::persistentObjectName);
        holder = persistent->AddComponent<blockbox::TemplateHolder>();
        // Any value but 0 would do: the free-piece button must reset it to 0, and that has to be
        // visible.
        holder->templateIndex = 5;
        container = GameObject::Create("Types");
        container->tag = N::typeButtonsTag;
        container->AddComponent<blockbox::TypeButtonGroup>();
        int i = 0;
        for (int number : {1, 4, 20}) {
            Ref<GameObject> button = GameObject::Create("PieceType" + std::to_string(number));
            button->tag = N::typeButtonTagPrefix + std::to_string(number);
            button->transformPtr()->SetParent(container->transform(), false);
            // The counter goes up here, which places buttons 1, 4 and 20 at x = 0.2, 0.4 and 0.6,
            // or pixels 200, 400 and 600 at height 80. The taps below rely on these points.
            button->transformPtr()->SetPosition({0.2f + 0.2f * i++, 0.1f, 1.0f});
            button->transformPtr()->SetLocalScale({0.1f, 0.1f, 1.0f});
            button->AddComponent<GUITexture>();
            // The highlight is attached before the button component is added, so the component can
            // find it from the start.
            Ref<GameObject> highlight = GameObject::Create(N::typeHighlightName);
            highlight->transformPtr()->SetParent(button->transform(), false);
            button->AddComponent<PieceTypeButton>();
        }
        palette = GameObject::Create("Palette");
        palette->transformPtr()->SetPosition({0.5f, 0.5f, 1.0f});
        palette->transformPtr()->SetLocalScale({0.4f, 0.3f, 1.0f});
        auto texture = palette->AddComponent<GUITexture>();
        auto image = New<Texture2D>(80, 30);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 80; ++x) {
                // Red and green encode the pixel's own place, so the chosen colour tells which
                // pixel was read.
                image->SetPixel(x, y, Color(x / 80.0f, y / 30.0f, 0.5f, 1.0f));
            }
        }
        image->Apply();
        texture->texture = image;
        picker = palette->AddComponent<ColourPalettePicker>();
        BoardScene::Frame();
    }
    // Taps and input state are shared through static calls and would otherwise reach the next
    // test.
    void TearDown() override {
        InputSimulator::Clear();
        Input::Reset();
    }

    // Several frames follow the tap, so that both its press and its release are handled before the
    // test looks.
    void TapAt(Vector2 pixels) {
        InputSimulator::Tap(pixels);
        for (int i = 0; i < 4; ++i) {
            BoardScene::Frame();
        }
    }
    // Reads the highlight's own active flag and not that of its parents. The named button and its
    // highlight child must exist, since the chain does not check for null.
    static bool Highlighted(const std::string& name) {
        return GameObject::Find(name)
            ->transformPtr()
            ->Find(N::typeHighlightName)
            ->gameObjectPtr()
            ->activeSelf();
    }

    BoardScene scene;
    Ref<blockbox::TemplateHolder> holder;
    Ref<GameObject> container;
    Ref<GameObject> palette;
    Ref<ColourPalettePicker> picker;
    Color chosenColour;
    bool gateShown = false;
    bool replayBusy = false;
};

TEST_F(SelectionSceneTest, ButtonOneStartsHighlightedAndAPressChoosesAType) {
    EXPECT_TRUE(Highlighted("PieceType1"));
    EXPECT_FALSE(Highlighted("PieceType4"));
    TapAt({400, 80});  // button 4
    EXPECT_EQ(scene.selectedType, 4);
    // The highlight moves instead of adding up: choosing button 4 takes it away from button 1.
    EXPECT_TRUE(Highlighted("PieceType4"));
    EXPECT_FALSE(Highlighted("PieceType1"));
    EXPECT_FALSE(scene.state->type20Selected);
    // The counter's place is looked up from the button number, here 4, and one press must count
    // once.
    EXPECT_EQ(
        scene.usageStats
            ->typeCounts[static_cast<std::size_t>(blockbox::UsageStats::TypeCounterOfButton(4))],
        1);
}

TEST_F(SelectionSceneTest, TheFreePieceButtonKeepsTheTypeAndResetsTheTemplate) {
    TapAt({400, 80});
    TapAt({600, 80});  // button 20
    // Button 20 has no type of its own, so the earlier choice of 4 stays and only the flag marks
    // the free piece.
    EXPECT_EQ(scene.selectedType, 4);
    EXPECT_TRUE(scene.state->type20Selected);
    EXPECT_EQ(holder->templateIndex, 0);
    EXPECT_TRUE(Highlighted("PieceType20"));
    // Pressing an ordinary button ends the free-piece choice: button 1 selects type 0 and the flag
    // drops.
    TapAt({200, 80});
    EXPECT_FALSE(scene.state->type20Selected);
    EXPECT_EQ(scene.selectedType, 0);
}

TEST_F(SelectionSceneTest, NothingIsChosenWhileTheGateShows) {
    gateShown = true;
    TapAt({400, 80});
    // Button 4 would have set type 4, so 0 shows that the press was ignored.
    EXPECT_EQ(scene.selectedType, 0);
    // The middle of the palette, which would take the press if the gate were not showing.
    TapAt({500, 400});
    EXPECT_FALSE(picker->pressed);
    // The gate is lowered so that the busy replay is tested on its own.
    gateShown = false;
    replayBusy = true;
    TapAt({500, 400});
    EXPECT_FALSE(picker->pressed);
}

TEST_F(SelectionSceneTest, APressOnThePaletteChoosesTheNearestSwatchAndItsColour) {
    // The palette spans x 300..700 and y 280..520; swatch 11 (column 4, row 1) lies at
    // u 0.441, v 0.504.
    TapAt({300 + 0.45f * 400, 280 + 0.5f * 240});
    // Rows count from 0 but columns from 1, so index 11 gives row 1 and column 4.
    EXPECT_EQ(picker->row, 1);
    EXPECT_EQ(picker->column, 4);
    // The texel handed on is the swatch's own, not the touched point at (0.45, 0.5).
    EXPECT_EQ(scene.texel, Vector2(0.441f, 0.504f));
    // The colour is the image's pixel at the swatch: (int(0.441 * 80), int(0.504 * 30)).
    EXPECT_NEAR(chosenColour.r, 35.0f / 80.0f, 0.01f);
    EXPECT_NEAR(chosenColour.g, 15.0f / 30.0f, 0.01f);
    EXPECT_FALSE(picker->pressed) << "the release over the palette counts";
    EXPECT_EQ(
        scene.usageStats
            ->colourCounts[static_cast<std::size_t>(blockbox::UsageStats::ColourCounterOf("4B"))],
        1);
}

}  // namespace
