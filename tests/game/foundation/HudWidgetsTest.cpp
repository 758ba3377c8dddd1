// The HUD's buttons and screen widgets: the lock, camera-home, cancel and paint-mode
// buttons, the picture view's way in and out, the slide-in panel settling at any frame
// rate, the sliding panel, the four panels and the aspect scaler.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/AspectScaler.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/EnvironmentPreset.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/FourPanels.h"
#include "game/foundation/HudModeButton.h"
#include "game/foundation/HudSkinButton.h"
#include "game/foundation/HudToggleButton.h"
#include "game/foundation/LockButton.h"
#include "game/foundation/PanelController.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/RayCameraTarget.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SlideInPanel.h"
#include "game/foundation/SlidingPanel.h"
#include "game/foundation/TemplatePanel.h"
#include "game/foundation/ToggleEventHub.h"
#include "game/foundation/WidgetNames.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;
using F = FoundationNames;
using W = WidgetNames;

// Sits on the manager object as a camera target and remembers the last camera it was given, so the
// picture view test can see the switch to the view camera and back.
class FakeTurn : public Behaviour, public RayCameraTarget {
public:
    void SetRayCamera(const Ref<Camera>& camera) override { last = camera; }
    Ref<Camera> last;
};

// Sets up the two tagged HUD objects, the manager with its editor state, and the board camera. The
// tests place a widget, send it simulated taps, step frames and then read the locks, textures or
// positions that changed.
class HudWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        // The size is fixed because taps are given in pixels while widgets are placed in fractions
        // of the screen: (0.5, 0.5) is pixel (500, 400).
        Screen::SetSize(1000, 800);
        Input::Reset();
        InputAxes::ResetToDefaults();
        InputSystem::Install();
        Ref<GameObject> hudA = GameObject::Create("HudA");
        hudA->tag = F::firstHudTag;
        hudA->AddComponent<GUITexture>();
        hudA->AddComponent<HudModeButton>();
        Ref<GameObject> hudB = GameObject::Create("HudB");
        hudB->tag = F::secondHudTag;
        hudB->AddComponent<HudSkinButton>();
        manager = GameObject::Create(F::managerObjectName);
        state = manager->AddComponent<EditorState>();
        turn = manager->AddComponent<FakeTurn>();
        Ref<GameObject> cameraObject = GameObject::Create("Camera");
        cameraObject->tag = F::boardCameraTag;
        camera = cameraObject->AddComponent<Camera>();
        // The camera-home test expects the camera to come back to this spot.
        cameraObject->transformPtr()->SetPosition({1, 2, 3});
    }
    void TearDown() override {
        // Taps still waiting are dropped here, so they cannot reach the next test.
        InputSimulator::Clear();
        Input::Reset();
        Player::ResetWorld();
    }
    // The slide-in test passes half a second as the frame time to imitate a very slow device; the
    // default is 60 frames a second.
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            Player::Step(dt);
        }
    }
    // A texture button at the screen's centre, a fifth of it wide.
    template <class T>
    Ref<T> Button(const char* name, const char* tag = nullptr) {
        Ref<GameObject> object = GameObject::Create(name);
        if (tag) {
            object->tag = tag;
        }
        object->transformPtr()->SetPosition({0.5f, 0.5f, 0});
        object->transformPtr()->SetLocalScale({0.2f, 0.2f, 1});
        object->AddComponent<GUITexture>();
        // The widget goes on last, when the tag, placement and texture component it may read are
        // already set.
        return object->AddComponent<T>();
    }
    static void TapCentre() {
        InputSimulator::Tap({500, 400});
        // Three frames leave time for the tap to be pressed, released and acted on.
        Frames(3);
    }
    // True only with all five locks set. A partly locked state fails both this check and
    // NoneLocked, so neither is simply the opposite of the other.
    bool AllLocked() const {
        return state->inputLocked && state->hudModeLocked && state->panelButtonsLocked &&
               state->numberedButtonsLocked && state->saveButtonLocked;
    }
    bool NoneLocked() const {
        return !state->inputLocked && !state->hudModeLocked && !state->panelButtonsLocked &&
               !state->numberedButtonsLocked && !state->saveButtonLocked;
    }

    // As a member it exists before SetUp and until after TearDown, so the folder covers the whole
    // test.
    testsupport::TempDataDir data;
    Ref<GameObject> manager;
    Ref<EditorState> state;
    Ref<FakeTurn> turn;
    Ref<Camera> camera;
};

TEST_F(HudWidgetsTest, TheLockButtonLocksUnlessALongActionBlocksIt) {
    auto lock = Button<LockButton>("Lock");
    Frames(1);
    // The same tap is sent twice and only this stored flag differs, so the flag alone accounts for
    // the first one being ignored.
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, true);
    TapCentre();
    EXPECT_TRUE(NoneLocked());
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, false);
    TapCentre();
    EXPECT_TRUE(AllLocked());
    // Called directly and checked without a frame in between: Unlock has to release all five locks
    // at once.
    lock->Unlock();
    EXPECT_TRUE(NoneLocked());
}

TEST_F(HudWidgetsTest, TheCameraHomeButtonPutsTheCameraBackUnderAPassingLock) {
    auto home = Button<HudModeButton>("Home");
    Frames(1);
    // Moved only after the button's first frame, so that frame still saw the camera at its home
    // position.
    camera->transform()->SetPosition({9, 9, 9});
    state->hudModeLocked = true;
    TapCentre();
    EXPECT_EQ(camera->transform()->position(), Vector3(9, 9, 9)) << "ignored while locked";
    state->hudModeLocked = false;
    TapCentre();
    EXPECT_EQ(camera->transform()->position(), Vector3(1, 2, 3));
    // The lock taken for the move is a passing one: within the three frames of the tap both the
    // editor's locks and the stored block flag must be clear again.
    EXPECT_TRUE(NoneLocked());
    EXPECT_FALSE(PrefsStore::GetBool(SettingsKeys::lockBlockKey));
    (void)home;
}

TEST_F(HudWidgetsTest, TheCancelButtonClosesTheTemplatePanelAndLeavesTheModeLock) {
    Ref<GameObject> panelObject = GameObject::Create("Templates");
    panelObject->tag = F::templatePanelTag;
    // The card is the panel's only child, and its active flag shows whether closing the panel also
    // hides its contents.
    GameObject::Create("Card")->transformPtr()->SetParent(panelObject->transform(), false);
    auto panel = panelObject->AddComponent<TemplatePanel>();
    panel->Open();
    Button<HudToggleButton>("Cancel");
    Frames(1);
    // Cancel has to work with the lock set in place. It then gives back input, saving and board
    // touch, but leaves the HUD mode lock on.
    state->SetLockSet(true);
    state->boardTouchEnabled = false;
    TapCentre();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panelObject->transformPtr()->GetChild(0)->gameObjectPtr()->activeSelf());
    EXPECT_FALSE(state->inputLocked);
    EXPECT_FALSE(state->saveButtonLocked);
    EXPECT_TRUE(state->boardTouchEnabled);
    EXPECT_TRUE(state->hudModeLocked);
}

TEST_F(HudWidgetsTest, PaintModeButtonsActAsOneRadioGroupAfterThePieceTouchWindow) {
    auto first = Button<HudSkinButton>(F::defaultSkinButtonName, W::skinButtonTag);
    auto second = Button<HudSkinButton>("SkinOther", W::skinButtonTag);
    // At 0.85 of 800 pixels the second button is centred on y 680 and covers 600 to 760. The first
    // covers 320 to 480, so a tap at (500, 680) can hit only the second.
    second->transform()->SetPosition({0.5f, 0.85f, 0});
    first->paintModeName = "Palette";
    second->paintModeName = "Other";
    // The textures are assigned before InitSkin, which at once shows the selected one on the
    // button of the default mode.
    for (auto& button : {first, second}) {
        button->normalTexture = New<Texture2D>(2, 2);
        button->selectedTexture = New<Texture2D>(2, 2);
        button->InitSkin();
    }
    EXPECT_EQ(first->GetComponent<GUITexture>()->texture, first->selectedTexture);
    // The selected button is also enlarged, from 0.2 to 0.238 of the screen width.
    EXPECT_NEAR(first->transform()->localScale().x, 0.2f * 1.19f, 1e-6f);
    state->levelReady = true;
    Frames(1);
    state->NotePieceTouch();
    InputSimulator::Tap({500, 680});
    Frames(3);
    EXPECT_EQ(state->GetPaintMode(), F::defaultPaintMode) << "within half a second of a touch";
    // The first tap was read within 3 frames, 0.05 s after the touch. These 40 bring the total to
    // 43 frames, about 0.72 s, so the next tap comes after the half-second window.
    Frames(40);
    InputSimulator::Tap({500, 680});
    Frames(3);
    EXPECT_EQ(state->GetPaintMode(), "Other");
    // A single tap changes both buttons: the new one shows its selected texture and the old one
    // falls back to its normal one.
    EXPECT_EQ(first->GetComponent<GUITexture>()->texture, first->normalTexture);
    EXPECT_EQ(second->GetComponent<GUITexture>()->texture, second->selectedTexture);
}

TEST_F(HudWidgetsTest, ThePictureViewRestoresEverythingItMoved) {
    Ref<GameObject> presets = GameObject::Create("Presets");
    auto preset = presets->AddComponent<EnvironmentPreset>();
    // Here the tagged objects are created after the preset component, and no frame runs before
    // Apply, so Apply must work with objects that were not there when the component was added.
    for (auto [name, tag] :
         {std::pair{"Tint", F::presetTintTag}, std::pair{"Sun", F::presetLightTag},
          std::pair{"Rain", F::presetParticleTag}, std::pair{"Display", F::presetDisplayTag}}) {
        GameObject::Create(name)->tag = tag;
    }
    GameObject::Find("Tint")->AddComponent<MeshRenderer>()->SetSharedMaterials(
        {New<Material>(Shader::Find("Unlit/Transparent"))});
    GameObject::Find("Sun")->AddComponent<Light>();
    GameObject::Find("Rain")->AddComponent<ParticleSystem>()->playOnAwake = false;
    GameObject::Find("Display")->AddComponent<GUITexture>();
    for (int i = 0; i < 6; ++i) {
        auto icon = New<Texture2D>(1, 1);
        icon->name = "Icon" + std::to_string(i);
        preset->icons[static_cast<std::size_t>(i)] = icon;
    }
    // The view switches to preset 0, so starting from 3 makes both the switch and the return
    // visible. It also differs from 5, which an empty display would give.
    preset->Apply(3);

    Ref<GameObject> hub = GameObject::Create("Hub");
    hub->AddComponent<ToggleEventHub>();
    auto controller = hub->AddComponent<PanelController>();
    controller->boardRoot = GameObject::Create("Board");
    // The board, scenery and shrunk object get starting values unlike the defaults, so a mere
    // reset to zero or one cannot pass for a restore.
    controller->boardRoot->transformPtr()->SetPosition({0, -0.5f, 0});
    controller->boardRoot->transformPtr()->SetEulerAngles({0, 40, 0});
    controller->sceneryRoot = GameObject::Create("Scenery");
    controller->sceneryRoot->transformPtr()->SetPosition({1, 0, 1});
    controller->shrunkObject = GameObject::Create("Shrunk");
    controller->shrunkObject->transformPtr()->SetLocalScale({2, 2, 2});
    controller->hudRoot = GameObject::Create("Hud");
    controller->mainCamera = camera;
    controller->viewCamera = GameObject::Create("View")->AddComponent<Camera>();
    // One frame lets the hub and the controller start before an event is raised.
    Frames(1);

    // The checks follow without a frame in between, so everything the view moves or switches has
    // to happen inside the raise call. The same holds for RaiseOff.
    ToggleEventHub::instance->RaiseOn(New<Texture2D>(4, 4));
    EXPECT_EQ(controller->boardRoot->transformPtr()->position(), Vector3(2000, 2000, 2000));
    EXPECT_FALSE(controller->hudRoot->activeSelf());
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(preset->CurrentPreset(), 0);
    EXPECT_EQ(turn->last, controller->viewCamera);

    ToggleEventHub::instance->RaiseOff();
    EXPECT_EQ(controller->boardRoot->transformPtr()->position(), Vector3(0, -0.5f, 0));
    // The position comes back as it was, but the 40 degree turn does not: leaving the view sets
    // the board's rotation to identity.
    EXPECT_EQ(controller->boardRoot->transformPtr()->rotation(), Quaternion::identity());
    EXPECT_EQ(controller->sceneryRoot->transformPtr()->position(), Vector3(1, 0, 1));
    EXPECT_EQ(controller->sceneryRoot->transformPtr()->localScale(), Vector3::one());
    EXPECT_EQ(controller->shrunkObject->transformPtr()->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(controller->hudRoot->activeSelf());
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(preset->CurrentPreset(), 3);
    EXPECT_EQ(turn->last, camera);
    EXPECT_FALSE(ToggleEventHub::instance->isOn);
}

TEST_F(HudWidgetsTest, ASlideInPanelSettlesOnItsTargetEvenAtTwoFramesASecond) {
    auto panel = Button<SlideInPanel>("Slide");
    Frames(1);
    // Put off the left edge after the first frame: centred at -0.5 and 0.2 wide, the panel reaches
    // only to -0.4. Its target is x 0.5.
    panel->transform()->SetPosition({-0.5f, 0.933f, 1});
    panel->Show();
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Frames(1, 0.5f);
        xs.push_back(panel->transform()->position().x);
    }
    EXPECT_EQ(panel->transform()->position(), Vector3(0.5f, 0.933f, 1));
    // Every step is checked, not just the last. With frames of half a second, movement scaled by
    // the frame time and left uncapped could jump past the target and still swing back in the end.
    for (float x : xs) {
        EXPECT_LE(x, 0.5f + 1e-6f) << "never past the target";
    }
    // A tap outside hides it again.
    InputSimulator::Tap({50, 50});
    Frames(2);
    EXPECT_FALSE(panel->shown);
}

TEST_F(HudWidgetsTest, ASlidingPanelWaitsForItsArrivalThenLeavesOnATap) {
    auto panel = Button<SlidingPanel>("Sliding");
    // Its start lies so far below the screen that even the enlarged panel leaves it.
    panel->transform()->SetPosition({0.47f, -5.0f, 2});
    Frames(1);
    // This tap comes while the panel is still on its way up, and must not start the closing.
    InputSimulator::Tap({10, 10});
    Frames(2);
    EXPECT_FALSE(panel->closing) << "taps wait for the arrival";
    // Two seconds are enough to arrive, and the 240 frames after the next tap give it four seconds
    // to leave the screen and be destroyed.
    Frames(120);
    EXPECT_TRUE(panel->arrived);
    InputSimulator::Tap({10, 10});
    Frames(240);
    EXPECT_FALSE(GameObject::Find("Sliding")) << "gone once off the screen";
}

TEST_F(HudWidgetsTest, FourPanelsAndTheAspectScaler) {
    for (const char* tag : W::fourPanelTags) {
        // Each panel's tag doubles as its object name, and all exist before the first frame, in
        // which they are gathered and hidden.
        GameObject::Create(tag)->tag = tag;
    }
    auto panels = GameObject::Create("Panels")->AddComponent<FourPanels>();
    Ref<GameObject> grouped = GameObject::Create("Grouped");
    grouped->tag = W::aspectGroupTag;
    grouped->transformPtr()->SetLocalScale({0.1f, 0.3f, 1});
    auto scaler = GameObject::Create("Scaler")->AddComponent<AspectScaler>();
    Frames(1);
    // A lookup by tag finds active objects only, so an empty result means the panel is hidden. The
    // component keeps its own references and can still show it.
    for (const char* tag : W::fourPanelTags) {
        EXPECT_FALSE(GameObject::FindWithTag(tag));
    }
    // The number is an index from 0, so with four panels 4 is out of range. It comes first to show
    // that it does not upset the valid call after it.
    panels->ShowPanel(4);
    panels->ShowPanel(1);
    EXPECT_TRUE(panels->panels[1]->activeSelf());
    EXPECT_FALSE(panels->panels[0]->activeSelf());
    Frames(2);
    // The scaler acts on a change of screen width, so at a steady 1000 the height of 0.3 stays
    // even though it does not match the width.
    EXPECT_FLOAT_EQ(grouped->transformPtr()->localScale().y, 0.3f) << "same width: nothing";
    Screen::SetSize(800, 1000);
    Frames(1);
    // The new height is the width times the aspect, 0.1 * 800 / 1000 = 0.08, and the old 0.3 plays
    // no part. On screen that is 80 by 80 pixels, a square.
    EXPECT_FLOAT_EQ(grouped->transformPtr()->localScale().y, 0.1f * 0.8f);
    (void)scaler;
}

}  // namespace
