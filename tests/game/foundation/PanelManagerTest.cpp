// The panel manager: which HUD objects show at start, the fixed layout table on a
// portrait and a landscape screen, the standard scales, the extra piece types of the
// palette, the guided round's panel switch and the template panel's fit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/PanelManager.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/WidgetNames.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using blockbox::PanelManager;
using W = blockbox::WidgetNames;
using F = blockbox::FoundationNames;

// Builds one HUD object the way the tests need it: active from the start, carrying the tag it is
// looked up by and a GUITexture. Being active matters, because a test that later finds the object
// hidden then knows the panel manager hid it.
Ref<GameObject> Tagged(const std::string& name, const std::string& tag) {
    Ref<GameObject> object = GameObject::Create(name);
    object->tag = tag;
    object->AddComponent<GUITexture>();
    return object;
}

// Rebuilds a small HUD world for a test and keeps references to its objects by short name. The
// manager works on tags, while the tests ask by the names used in Build, so the two sets of names
// are independent.
class PanelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world is emptied before the map drops its references, so nothing left by an earlier
        // test can be found by tag.
        Player::ResetWorld();
        objects.clear();
    }
    void TearDown() override {
        Player::ResetWorld();
        // The instance pointer is static and would outlive the world it pointed into. Clearing it
        // lets the next test start without a manager.
        PanelManager::instance = nullptr;
    }

    // The HUD objects of the table, the type buttons 12, 13, 16, 22, 23 and 27, then the
    // manager (whose Awake lays them out).
    Ref<PanelManager> Build(int width, int height, bool standard = false) {
        // Size and dpi have to be set before the manager wakes, because the layout is computed
        // from the screen at that moment. Setting them afterwards would leave the scales of the
        // previous screen.
        Screen::SetSize(width, height);
        Screen::SetDpi(132.0f);
        // The pairs are the short name used by the tests and the tag the object gets. A new HUD
        // object needs an entry here before Object, Scale, Position or Shown can be asked for it.
        for (const auto& [name, tag] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Save", W::saveButtonTag},
                 {"B", W::hudButtonBTag},
                 {"Secondary", W::secondaryPanelTag},
                 {"Highlight", W::highlightTag},
                 {"F", W::hudButtonFTag},
                 {"A", W::hudButtonATag},
                 {"Replay", W::replayButtonTag},
                 {"C", W::hudButtonCTag},
                 {"D", W::hudButtonDTag},
                 {"Plain", W::previewTargetTag},
                 {"E", W::hudButtonETag},
                 {"G", W::hudButtonGTag},
                 {"Locked", W::paletteLockedTag},
                 {"H", W::hudButtonHTag},
                 {"ItemA", W::panelItemTags[0]},
                 {"ItemB", W::panelItemTags[1]},
                 {"ItemC", W::panelItemTags[2]},
                 {"ItemD", W::panelItemTags[3]}}) {
            objects[name] = Tagged(name, tag);
        }
        Ref<GameObject> types = GameObject::Create("Types");
        // The tag sits on the parent here, while the buttons below it carry their own numbered
        // tags. The sprite test further down puts this same tag on the buttons themselves.
        types->tag = W::typeButtonsTag;
        for (int number : {12, 13, 16, 22, 23, 27}) {
            const std::string name = "PieceType" + std::to_string(number);
            // The tag is the prefix with the plain number appended, so button 12 is named
            // PieceType12 and tagged with the prefix followed by 12.
            Ref<GameObject> button = Tagged(name, W::typeButtonTagPrefix + std::to_string(number));
            // Passing false keeps the local transform as it is instead of recomputing it to hold
            // the world position.
            button->transformPtr()->SetParent(types->transform(), false);
            objects[name] = button;
        }
        Ref<GameObject> manager = GameObject::Create(F::managerObjectName);
        // The object stays inactive while its components are added, which holds Awake back. That
        // gives time to set standardLayout and to add the EditorState; activating it at the end
        // then runs Awake with both in place.
        manager->SetActive(false);
        auto panel = manager->AddComponent<PanelManager>();
        panel->standardLayout = standard;
        manager->AddComponent<blockbox::EditorState>();
        manager->SetActive(true);
        return panel;
    }

    // Found by name even while hidden.
    static Ref<GameObject> Object(const std::string& name) { return objects.at(name); }
    // Scale and Position read local values, so they compare directly with the numbers of the
    // layout table. A name that Build did not create makes the map's at() throw.
    static Vector3 Scale(const char* name) { return Object(name)->transformPtr()->localScale(); }
    static Vector3 Position(const char* name) {
        return Object(name)->transformPtr()->localPosition();
    }
    // Reads the object's own active flag, so a hidden parent would not make a child count as
    // hidden.
    static bool Shown(const std::string& name) { return Object(name)->activeSelf(); }

    // Static because the static helpers above read it. It therefore survives from one test to the
    // next, which is why SetUp clears it.
    static inline std::map<std::string, Ref<GameObject>> objects;

    // Google Test makes a new fixture object for each test, so this is created anew too. The
    // palette test writes settings, and they must not carry over into other tests.
    testsupport::TempDataDir data;
};

// The table's rows: name, x scale, y scale over the aspect, position.
struct Row {
    const char* name;
    float sx;
    // The expected y scale divided by width over height. For B on a 768x1024 screen the aspect is
    // 0.75, so y is 0.06 * 0.75 = 0.045.
    float syPerAspect;
    Vector3 position;
};

// Where both scale columns are equal the object is square in pixels: on 1024x768, B is 0.06 * 1024
// = 61.44 wide and 0.06 * 4/3 * 768 = 61.44 high. ItemC and ItemD have different columns and so
// are not square.
const Row kTable[] = {
    {"B", 0.06f, 0.06f, {0.96f, 0.81f, 0}},        {"Save", 0.07f, 0.07f, {0.039f, 0.92f, 0}},
    {"F", 0.055f, 0.055f, {0.96f, 0.36f, 0}},      {"ItemA", 0.055f, 0.055f, {0.175f, 1.08f, 0}},
    {"ItemB", 0.055f, 0.055f, {-0.43f, 1.05f, 0}}, {"ItemC", 0.09f, 0.1f, {0.21f, 1.01f, 0}},
    {"ItemD", 0.06f, 0.07f, {-0.985f, 1.66f, 1}},  {"Secondary", 0.12f, 0.12f, {0.06f, 0.91f, 0}},
    {"C", 0.08f, 0.08f, {0.94f, 0.1f, 1}},         {"A", 0.06f, 0.06f, {0.96f, 0.47f, 0}},
    {"E", 0.06f, 0.06f, {0.96f, 0.69f, 0}},        {"G", 0.06f, 0.06f, {0.96f, 0.25f, 0}},
};

// Checks the layout after Build for one aspect, given as width over height. The positions are
// expected to be the same on both screens; the aspect enters through the y scales alone.
void ExpectTable(const std::map<std::string, Ref<GameObject>>& objects, float aspect) {
    for (const Row& row : kTable) {
        auto object = objects.at(row.name);
        // A failing ASSERT leaves this function but not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(object) << row.name;
        const Vector3 scale = object->transformPtr()->localScale();
        EXPECT_NEAR(scale.x, row.sx, 1e-5f) << row.name;
        EXPECT_NEAR(scale.y, row.syPerAspect * aspect, 1e-5f) << row.name;
        EXPECT_EQ(object->transformPtr()->localPosition(), row.position) << row.name;
    }
    // Not scaled by the aspect.
    auto locked = objects.at("Locked")->transformPtr();
    EXPECT_EQ(locked->localScale(), Vector3(0.4f, 0.08f, 1));
    EXPECT_EQ(locked->localPosition(), Vector3(0.41f, 0.94f, 0));
    auto h = objects.at("H")->transformPtr();
    EXPECT_EQ(h->localScale(), Vector3(0.2f, 0.33f, 1));
    EXPECT_EQ(h->localPosition(), Vector3(0.9f, 0.875f, -0.1f));
    // The type buttons: 0.07 for 16 and 22, 0.06 for the others, square on the screen.
    for (int number : {12, 13, 16, 22, 23, 27}) {
        // On the 4:3 screen this makes button 16 0.07 wide and 0.07 * 4/3 = 0.0933 high.
        const float s = number == 16 || number == 22 ? 0.07f : 0.06f;
        const Vector3 scale =
            objects.at("PieceType" + std::to_string(number))->transformPtr()->localScale();
        EXPECT_NEAR(scale.x, s, 1e-6f) << number;
        EXPECT_NEAR(scale.y, s * aspect, 1e-6f) << number;
    }
}

// Replay is checked apart from the table. Its y scale follows the same rule, 0.08 * 0.75 = 0.06.
TEST_F(PanelManagerTest, APortraitScreenGetsTheTableAtAspectThreeQuarters) {
    Build(768, 1024);
    ExpectTable(objects, 0.75f);
    EXPECT_NEAR(Scale("Replay").x, 0.08f, 1e-6f);
    EXPECT_NEAR(Scale("Replay").y, 0.06f, 1e-6f);
    // The same spot as C in the table, apart from z, which is 0 here and 1 there.
    EXPECT_EQ(Position("Replay"), Vector3(0.94f, 0.1f, 0));
}

// The aspect is 1.3333, so B for example must come out 0.06 wide and 0.08 high.
TEST_F(PanelManagerTest, ALandscapeScreenGetsTheTableAtAspectFourThirds) {
    Build(1024, 768);
    ExpectTable(objects, 1024.0f / 768.0f);
}

// No frame is run between Build and the checks, so the start state has to be complete when the
// manager's activation returns.
TEST_F(PanelManagerTest, AtStartTheSaveButtonShowsAndTheRoundsButtonsHide) {
    auto panel = Build(1024, 768);
    EXPECT_TRUE(Shown("Save"));
    for (const char* hidden : {"B", "F", "E", "G", "A", "Secondary", "Highlight", "D", "Plain",
                               "ItemA", "ItemB", "ItemC", "ItemD"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
    // Shows that the manager has also set the flag on the EditorState beside it, which Build adds
    // before activation.
    EXPECT_TRUE(
        GameObject::Find(F::managerObjectName)->GetComponent<blockbox::EditorState>()->hudReady);
    // The guided round and back.
    panel->ShowSecondaryPanel();
    EXPECT_FALSE(Shown("Save"));
    EXPECT_TRUE(Shown("Secondary"));
    // Going back must undo both changes: Save returns and Secondary hides again, so the two are
    // not shown together in either state.
    panel->ShowPrimaryPanel();
    EXPECT_TRUE(Shown("Save"));
    EXPECT_FALSE(Shown("Secondary"));
}

TEST_F(PanelManagerTest, TheStandardScalesReplaceTheTablesOnAFourThirdsScreen) {
    Build(1024, 768, true);
    EXPECT_NEAR(Scale("Replay").x, 0.176f, 1e-6f);
    // 0.176 * 4/3 is 0.234667. The expected number is rounded to four places, hence the wider
    // tolerance.
    EXPECT_NEAR(Scale("Replay").y, 0.2347f, 1e-4f);
    EXPECT_NEAR(Scale("E").x, 0.15f, 1e-6f);
    EXPECT_NEAR(Scale("Save").x, 0.1234f, 1e-6f);
}

TEST_F(PanelManagerTest, WithoutTheFullPaletteTheExtraTypesHide) {
    auto panel = Build(1024, 768);
    // The slot is not done: every type shows, the lock marker hides.
    for (int number : {12, 13, 16, 22, 23, 27}) {
        EXPECT_TRUE(Shown("PieceType" + std::to_string(number)));
    }
    EXPECT_FALSE(Shown("Locked"));
    // Both settings are stored before the call that applies them. The second one is set to true so
    // that the last check of this test can see it change.
    blockbox::PrefsStore::SetBool(blockbox::SettingsKeys::fullPaletteKey, false);
    blockbox::PrefsStore::SetBool(blockbox::SettingsKeys::openPanelOnceKey, true);
    panel->ApplyPaletteSetting();
    for (int number : {13, 16, 22, 27}) {
        EXPECT_FALSE(Shown("PieceType" + std::to_string(number))) << number;
    }
    // Of the six buttons, 12 and 23 are not among the extra types and have to stay visible.
    for (int number : {12, 23}) {
        EXPECT_TRUE(Shown("PieceType" + std::to_string(number))) << number;
    }
    EXPECT_TRUE(Shown("Locked"));
    // The setting was true before the call, so applying the palette also uses it up. GetBool gives
    // false for a missing key as well, so this holds whether the key is cleared or removed.
    EXPECT_FALSE(blockbox::PrefsStore::GetBool(blockbox::SettingsKeys::openPanelOnceKey));
}

// Compares two screens on either side of the size at which the arrangement changes. The exact
// switching size is not pinned down here, just that 5.8 inches and 1.96 inches fall on different
// sides.
TEST_F(PanelManagerTest, TheTemplatePanelFitsThePhysicalScreen) {
    auto build = [](int width, float dpi) {
        // Two worlds are built within one test, so the lambda repeats the reset that SetUp and
        // TearDown do between tests.
        Player::ResetWorld();
        PanelManager::instance = nullptr;
        Screen::SetSize(width, 768);
        Screen::SetDpi(dpi);
        Ref<GameObject> panel = GameObject::Create("Templates");
        panel->tag = F::templatePanelTag;
        for (const char* name : W::templateChildNames) {
            Ref<GameObject> child = GameObject::Create(name);
            child->transformPtr()->SetParent(panel->transform(), false);
            // Scale and inset are the inputs of the two arrangements: the wide screen derives its
            // result from the 0.2 x scale, the small one from the pixel inset.
            child->transformPtr()->SetLocalScale({0.2f, 0.1f, 1});
            child->AddComponent<GUITexture>()->pixelInset = Rect(10, 20, 100, 50);
        }
        Ref<GameObject> manager = GameObject::Create(F::managerObjectName);
        // This manager is active from the start, so adding the component wakes it at once. The
        // panel and its children must exist by then.
        manager->AddComponent<PanelManager>();
        return panel;
    };
    // 1536 pixels at 264 dpi: 5.8 inches, the children are squared on the screen.
    Ref<GameObject> wide = build(1536, 264.0f);
    const Vector3 big = wide->transformPtr()->Find("TemplateBack")->localScale();
    // The starting y scale of 0.1 is replaced by x times the aspect: 0.2 * 2 = 0.4.
    EXPECT_NEAR(big.y, 0.2f * 1536.0f / 768.0f, 1e-5f);
    // 640 pixels at 326 dpi: 1.96 inches, the pixel-inset arrangement.
    Ref<GameObject> small = build(640, 326.0f);
    const Vector3 first = small->transformPtr()->Find("TemplateBack")->localScale();
    // 0.5 * 640 / 100 = 3.2, and the next check follows from it: 3.2 * 0.8333 * 0.7 = 1.8667. The
    // starting x scale of 0.2 plays no part.
    EXPECT_NEAR(first.x, 0.5f * 640.0f / 100.0f, 1e-4f);
    EXPECT_NEAR(first.y, first.x * (640.0f / 768.0f) * 0.7f, 1e-4f);
    const auto second = small->transformPtr()->Find("TemplateLeft");
    EXPECT_NEAR(second->localScale().x, 0.3f * 100.0f / 100.0f, 1e-5f);
    // The inset's corner (10, 20) is moved by (25, 50) pixels and divided by the screen size,
    // giving about 0.0547 and 0.0911.
    EXPECT_NEAR(second->localPosition().x, (10.0f + 25.0f) / 640.0f, 1e-5f);
    EXPECT_NEAR(second->localPosition().y, (20.0f + 50.0f) / 768.0f, 1e-5f);
}

// Sprite type buttons on an orthographic HUD camera of size 5 on a 1000x500 screen: the
// top-right corner is (10, 5), each 1x1 sprite becomes a tenth of the view wide (scale 2)
// and stands on the bottom edge at its place from its side.
TEST_F(PanelManagerTest, SpriteTypeButtonsStandAlongTheBottomFromTheirSide) {
    // Half the view height is 5 and the aspect is 2, so half the width is 10 and the whole view
    // measures 20 by 10 units.
    Screen::SetSize(1000, 500);
    Ref<GameObject> cameraObject = GameObject::Create(W::hudCameraName);
    auto camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    // Set back along z from the plane z = 0, where the sprites stand.
    cameraObject->transformPtr()->SetPosition({0, 0, -10});
    auto quad = New<Mesh>();
    // A quad of side 1 centred on its origin, so a button's scale equals its size in world units
    // and its position is its middle.
    quad->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    quad->SetTriangles({0, 2, 1, 0, 3, 2});
    // These buttons have a mesh and a renderer in place of the GUITexture used by Build, and each
    // carries the type-buttons tag itself.
    auto sprite = [&quad](const char* name) {
        Ref<GameObject> button = GameObject::Create(name);
        button->tag = W::typeButtonsTag;
        button->AddComponent<MeshFilter>()->SetSharedMesh(quad);
        button->AddComponent<MeshRenderer>();
        return button;
    };
    // The names are the input: the side comes from the start and the place from the number at the
    // end, so 03 counts as 3 and 1 as 1.
    Ref<GameObject> left = sprite("LeftType03");
    Ref<GameObject> right = sprite("RightType1");
    Ref<GameObject> other = sprite("MidType001");
    Ref<GameObject> manager = GameObject::Create(F::managerObjectName);
    manager->AddComponent<PanelManager>()->LayoutTypeButtons();

    EXPECT_NEAR(left->transformPtr()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(left->transformPtr()->localScale().y, 2.0f, 1e-4f);
    // Left, third place: x = 2 * (3 - 0.5) - 10; right, first place: x = 10 - 2 * 0.5.
    EXPECT_NEAR(left->transformPtr()->position().x, -5.0f, 1e-4f);
    // The bottom edge is at -5 and the scaled sprite is 2 high, so its middle stands at -5 + 1 =
    // -4.
    EXPECT_NEAR(left->transformPtr()->position().y, -4.0f, 1e-4f);
    EXPECT_NEAR(right->transformPtr()->position().x, 9.0f, 1e-4f);
    EXPECT_NEAR(right->transformPtr()->position().y, -4.0f, 1e-4f);
    EXPECT_EQ(other->transformPtr()->localScale(), Vector3::one()) << "no side letter: skipped";
    EXPECT_EQ(other->transformPtr()->position(), Vector3::zero());
}

}  // namespace
