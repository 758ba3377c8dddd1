// The editor state: its instance across scene loads, the recent-touch window, the zoom
// limit handed to the controls, the on-screen button test, the panel controls, the first
// editor run and the start-up snapshot and greeting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Image.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/ZoomCapTarget.h"
#include "game/foundation/ZoomLimitTarget.h"
#include "tests/support/TestSupport.h"

namespace {

using blockbox::EditorState;
using blockbox::FoundationNames;
using blockbox::MakerBridge;
using engine::GameObject;
using engine::Player;
using engine::Ref;
using engine::SceneManager;
using engine::Vector3;

// Stand-ins for the HUD behaviours the editor state blocks while a panel is open; found by
// their type names.
class HudModeButton : public engine::Behaviour {};
class HudSkinButton : public engine::Behaviour {};

// Stand-ins for the board's zoom controls on the manager object.
std::vector<std::string>& ZoomCalls() {
    // Both fakes write to this one list, so it records the order of calls across the two
    // components. It outlives the tests, and SetUp empties it.
    static std::vector<std::string> calls;
    return calls;
}
class FakeDragZoom : public engine::Behaviour, public blockbox::ZoomLimitTarget {
public:
    void SetZoomLimit(int limit) override {
        ZoomCalls().push_back("limit " + std::to_string(limit));
    }
};
class FakeTouchCamera : public engine::Behaviour, public blockbox::ZoomCapTarget {
public:
    void SetZoomCap(int cap) override { ZoomCalls().push_back("cap " + std::to_string(cap)); }
};

// An editor state with the images its start fills.
Ref<EditorState> AddEditorState(const Ref<GameObject>& object) {
    // Names are built from the owner's name so that the helper objects of a second editor state
    // stay distinct from the first one's.
    Ref<GameObject> snapshot = GameObject::Create(object->name + "Snapshot");
    auto snapshotImage = snapshot->AddComponent<engine::Image>();
    // Starts inactive, so a visible snapshot later can only mean that the editor state switched it
    // on.
    snapshot->SetActive(false);
    auto state = object->AddComponent<EditorState>();
    // The references are filled in before the next frame runs the component's start, which needs
    // them.
    state->snapshotImage = snapshotImage;
    state->captureImage =
        GameObject::Create(object->name + "Capture")->AddComponent<engine::Image>();
    state->popupTarget = GameObject::Create(object->name + "PopupTarget")->transform();
    return state;
}

// The editor scene as the app wires it, reduced to what the editor state touches.
void BuildEditorScene() {
    Ref<GameObject> hudA = GameObject::Create("HudA");
    // The editor state finds these objects by tag and logs an error for a missing one, so they are
    // created before the manager.
    hudA->tag = FoundationNames::firstHudTag;
    hudA->AddComponent<HudModeButton>();
    Ref<GameObject> hudB = GameObject::Create("HudB");
    hudB->tag = FoundationNames::secondHudTag;
    hudB->AddComponent<HudSkinButton>();

    Ref<GameObject> manager = GameObject::Create(FoundationNames::managerObjectName);
    // The zoom controls have to sit on the same object as the editor state, which looks for them
    // there; another object's controls do not count.
    manager->AddComponent<FakeDragZoom>();
    manager->AddComponent<FakeTouchCamera>();
    AddEditorState(manager);
}

// Its content does not matter; loading it unloads the editor scene and so destroys the editor
// state in it.
void BuildMenuScene() {
    GameObject::Create("MenuThing");
}

// Registers both scenes and replaces the bridge with handlers that answer from this fixture's own
// fields. The scenes are built when loaded, so a test can still change the fields beforehand.
class EditorStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        ZoomCalls().clear();
        SceneManager::RegisterScene(FoundationNames::menuSceneName, BuildMenuScene);
        SceneManager::RegisterScene(FoundationNames::editorSceneName, BuildEditorScene);
        // The pop-up outlives scenes, as CreatePersistentObjects keeps it.
        Ref<GameObject> popup = GameObject::Create("FeedbackPopup");
        popup->AddComponent<blockbox::FeedbackPopup>();
        engine::DontDestroyOnLoad(popup);
        MakerBridge::Handlers handlers;
        // The shot is read when asked for, not when the handler is made, so a test may assign it
        // at any time before loading. Left unset, it stands for having no opening shot.
        handlers.shot = [this](int index) { return index == 0 ? shot : nullptr; };
        handlers.guideShowIdle = [this](const std::string& message) {
            greetings.push_back(message);
        };
        MakerBridge::Install(std::move(handlers));
    }
    void TearDown() override {
        // The handlers hold a pointer to this fixture, so they are removed before the fixture is
        // destroyed and cannot be called afterwards.
        MakerBridge::Clear();
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        // The preferences are closed here because the temporary data directory is a member and
        // goes away after TearDown.
        engine::PlayerPrefs::Close();
    }
    static void Frame(float seconds = 1.0f / 60.0f) { Player::Step(seconds); }
    // Two frames follow the request, so that both the scene switch and the start of the new
    // objects are over when the test looks at them.
    static void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        Frame();
        Frame();
    }
    // Needs a living instance, so it may be used only after a scene with an editor state has been
    // loaded.
    static EditorState& State() { return *EditorState::instance; }
    static bool RecentTouch() {
        const EditorState& s = State();
        return s.recentTouchTemplate && s.recentTouchButtons && s.recentTouchSkin &&
               s.recentTouchPanel && s.recentTouchSave;
    }
    // This is not the opposite of RecentTouch: if just some of the five flags are set, both return
    // false. Checking the two together therefore also proves that the flags move as a group.
    static bool NoRecentTouch() {
        const EditorState& s = State();
        return !s.recentTouchTemplate && !s.recentTouchButtons && !s.recentTouchSkin &&
               !s.recentTouchPanel && !s.recentTouchSave;
    }

    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
    Ref<engine::Texture2D> shot;
    std::vector<std::string> greetings;
};

TEST_F(EditorStateTest, TheInstanceIsTheFirstOfItsSceneAndTheNextEditorTakesOver) {
    Load(FoundationNames::editorSceneName);
    Ref<EditorState> first = EditorState::instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->boardTouchEnabled);
    EXPECT_TRUE(first->boardSettled);
    EXPECT_EQ(first->controllerValue, 20.0f);
    EXPECT_EQ(first->GetMarkerScale(), Vector3(0.15f, 0.15f, 0.15f));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);

    // A later copy leaves the instance alone and keeps running.
    auto copy = AddEditorState(GameObject::Create("SecondManager"));
    Frame();
    EXPECT_EQ(EditorState::instance, first);
    copy->NotePieceTouch();
    Frame();
    // With the frame before it, the loop covers 41 frames, about 0.68 s, which is past the
    // half-second window.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_FALSE(copy->recentTouchSave) << "the copy's own window ran";

    Load(FoundationNames::menuSceneName);
    // A reference to a destroyed object compares equal to null, which is also why the next editor
    // state can take the place without anyone resetting it.
    EXPECT_EQ(EditorState::instance, nullptr) << "never cleared, but its object is gone";
    EXPECT_FALSE(first);

    Load(FoundationNames::editorSceneName);
    ASSERT_TRUE(EditorState::instance);
    EXPECT_NE(EditorState::instance.get(), nullptr);
    EXPECT_TRUE(GameObject::Find(FoundationNames::managerObjectName));
    EXPECT_EQ(EditorState::instance->gameObjectPtr()->name, FoundationNames::managerObjectName);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

// Touches on pieces at the given times (s), then whether a button tap at `tapAt` still
// falls in the recent-touch window.
struct TouchCase {
    const char* name;
    // Seconds from the start of the test, in ascending order; the loop takes them one by one with
    // a single index and handles at most one per frame.
    std::vector<float> touches;
    float tapAt;
    bool ignored;
};

// Makes the test framework print the case's name in a failure instead of its raw bytes.
void PrintTo(const TouchCase& c, std::ostream* out) {
    *out << c.name;
}

class RecentTouchTest : public EditorStateTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(RecentTouchTest, ButtonsIgnoreTapsWithinHalfASecondOfTheLastPieceTouch) {
    Load(FoundationNames::editorSceneName);
    const TouchCase& c = GetParam();
    const float step = 0.05f;
    float start = engine::Time::time();
    std::size_t next = 0;
    bool windowOpen = false;
    // The small slack absorbs rounding in the summed 0.05 s steps. Without it a clock reading just
    // under 0.3 s would put a touch one frame late, and the loop could run a frame past the tap.
    while (engine::Time::time() - start < c.tapAt - 1e-4f) {
        if (next < c.touches.size() && engine::Time::time() - start >= c.touches[next] - 1e-4f) {
            State().NotePieceTouch();
            ++next;
        }
        Frame(step);
    }
    windowOpen = RecentTouch();
    EXPECT_EQ(windowOpen, c.ignored);
    EXPECT_EQ(NoRecentTouch(), !c.ignored);
}

// The gap from the last touch decides. In the third case it is 1.35 - 0.9 = 0.45 s, so the window
// is still open although 1.35 s have passed since the first touch. In the fourth it is 1.2 - 0.6 =
// 0.6 s, so it has closed.
INSTANTIATE_TEST_SUITE_P(
    Taps, RecentTouchTest,
    ::testing::Values(TouchCase{"TapAfterPointFour", {0.0f}, 0.4f, true},
                      TouchCase{"TapAfterPointSix", {0.0f}, 0.6f, false},
                      TouchCase{
                          "TouchesPointThreeApartKeepIt", {0.0f, 0.3f, 0.6f, 0.9f}, 1.35f, true},
                      TouchCase{"ClosesAfterTheLastOfSeveral", {0.0f, 0.3f, 0.6f}, 1.2f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A value before the call, whether to raise it or just apply it, the value expected afterwards and
// the whole number both controls should receive.
struct ControllerCase {
    float before;
    bool increase;
    float after;
    int handed;
};

class ControllerValueTest : public EditorStateTest,
                            public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(ControllerValueTest, HandsTheTruncatedValueToBothControlsInOrder) {
    Load(FoundationNames::editorSceneName);
    const ControllerCase& c = GetParam();
    State().controllerValue = c.before;
    if (c.increase) {
        State().IncreaseControllerValue();
    } else {
        State().ApplyControllerValue();
    }
    EXPECT_FLOAT_EQ(State().controllerValue, c.after);
    std::string handed = std::to_string(c.handed);
    // The list was emptied before the scene was loaded, so the exact match also shows that loading
    // hands nothing to the controls and that each gets one call, the limit first.
    EXPECT_EQ(ZoomCalls(), (std::vector<std::string>{"limit " + handed, "cap " + handed}));
}

INSTANTIATE_TEST_SUITE_P(Values, ControllerValueTest,
                         ::testing::Values(ControllerCase{19.4f, true, 20.4f, 20},
                                           ControllerCase{19.5f, true, 19.5f, 19},
                                           ControllerCase{30.0f, true, 30.0f, 30},
                                           ControllerCase{5.0f, true, 6.0f, 6},
                                           ControllerCase{20.9f, false, 20.9f, 20},
                                           ControllerCase{-1.5f, false, -1.5f, -1}));

TEST_F(EditorStateTest, ApplyingWithoutTheZoomControlsFails) {
    Load(FoundationNames::editorSceneName);
    // The loaded scene does contain zoom controls, but on the manager; the failure shows that the
    // search does not reach beyond the component's own object.
    auto lone = AddEditorState(GameObject::Create("Lone"));
    EXPECT_THROW(lone->ApplyControllerValue(), engine::NullReferenceException);
}

TEST_F(EditorStateTest, IsOverButtonTestsLiveButtonsOnly) {
    engine::Screen::SetSize(800, 600);
    Load(FoundationNames::editorSceneName);
    EditorState& state = State();
    const Vector3 centre(400, 300, 0);
    EXPECT_FALSE(state.IsOverButton(centre)) << "no buttons";

    auto makeButton = [](const char* name) {
        Ref<GameObject> object = GameObject::Create(name);
        // The position is a fraction of the screen, so 0.5 means (400, 300). With zero scale the
        // inset alone gives the size: x from 350 to 450 and y from 250 to 350. That puts (351,
        // 251) just inside and x = 460 outside.
        object->transform()->SetPosition(Vector3(0.5f, 0.5f, 0.0f));
        object->transform()->SetLocalScale(Vector3::zero());
        auto button = object->AddComponent<engine::GUITexture>();
        button->pixelInset = engine::Rect(-50, -50, 100, 100);
        return button;
    };
    auto gone = makeButton("Gone");
    state.overlayButtons = {gone, nullptr};
    EXPECT_TRUE(state.IsOverButton(centre));
    // The list still holds the entry after this, so the test has to cope with a destroyed button
    // as well as an unassigned one.
    engine::DestroyImmediate(gone->gameObject());
    EXPECT_FALSE(state.IsOverButton(centre)) << "only destroyed and unassigned buttons";

    state.overlayButtons.push_back(makeButton("Live"));
    EXPECT_TRUE(state.IsOverButton(centre));
    EXPECT_TRUE(state.IsOverButton(Vector3(351, 251, 0)));
    EXPECT_FALSE(state.IsOverButton(Vector3(460, 300, 0)));
    EXPECT_FALSE(state.IsOverButton(Vector3(10, 10, 0)));
}

TEST_F(EditorStateTest, PanelControlsAreDisabledOneFrameLaterAndEnabledAtOnce) {
    Load(FoundationNames::editorSceneName);
    EditorState& state = State();
    ASSERT_TRUE(state.panelBlockedA);
    ASSERT_TRUE(state.panelBlockedB);
    EXPECT_EQ(state.panelBlockedA->gameObjectPtr()->name, "HudA");
    auto caller = GameObject::Create("Caller")->AddComponent<HudModeButton>();
    Frame();

    // The routine runs up to its first wait straight away, so the controls are still enabled on
    // the next line and go off one frame later.
    caller->StartCoroutine(state.DisableControlsNextFrame());
    EXPECT_TRUE(state.panelBlockedA->enabled());
    Frame();
    EXPECT_FALSE(state.panelBlockedA->enabled());
    EXPECT_FALSE(state.panelBlockedB->enabled());

    bool finished = false;
    // State and flag are passed as parameters instead of being captured, because a coroutine's
    // captures live in the lambda object, which is gone once this statement ends. The references
    // stay valid since both targets outlive the routine's run in this test.
    caller->StartCoroutine([](EditorState& s, bool& done) -> engine::Coroutine {
        co_yield s.EnableControls();
        done = true;
    }(state, finished));
    // Enabling happens before the routine's first wait, so it shows at once, even though the outer
    // routine is still waiting for it to finish.
    EXPECT_TRUE(state.panelBlockedA->enabled());
    EXPECT_TRUE(state.panelBlockedB->enabled());
    // The limit of 50 frames, 5 s of simulated time, turns a routine that never ends into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 50 && !finished; ++i) {
        Frame(0.1f);
    }
    EXPECT_TRUE(finished);
}

TEST_F(EditorStateTest, AnEditorWithoutItsHudObjectsLogsThemAndKeepsTheBoardTouchable) {
    SceneManager::RegisterScene(
        "Bare", [] { AddEditorState(GameObject::Create(FoundationNames::managerObjectName)); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Bare"));
    // The test runs no frame of its own before these checks, so the flags and the logged errors
    // have to come from the load itself.
    EditorState& state = State();
    EXPECT_TRUE(state.boardTouchEnabled);
    EXPECT_FALSE(state.panelBlockedA);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, FoundationNames::firstHudTag));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, FoundationNames::secondHudTag));
    // The routines skip the missing controls.
    auto caller = GameObject::Create("Caller")->AddComponent<HudModeButton>();
    caller->StartCoroutine(state.DisableControlsNextFrame());
    caller->StartCoroutine(state.EnableControls());
    Frame();
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(EditorStateTest, TheFirstEditorStartIsRememberedOnTheDevice) {
    EXPECT_FALSE(blockbox::PrefsStore::GetBool(blockbox::SettingsKeys::editorFirstRunDoneKey));
    Load(FoundationNames::editorSceneName);
    EXPECT_TRUE(State().firstEditorRun);
    EXPECT_TRUE(blockbox::PrefsStore::GetBool(blockbox::SettingsKeys::editorFirstRunDoneKey));
    // Going through the menu destroys the first editor state, so the second one has to learn from
    // the stored preference that it is not the first run.
    Load(FoundationNames::menuSceneName);
    Load(FoundationNames::editorSceneName);
    EXPECT_FALSE(State().firstEditorRun);
}

TEST_F(EditorStateTest, StartShowsTheOpeningShotAndGreetsASecondLater) {
    // The shot has to be set before loading, because the editor state asks for it when it starts.
    shot = engine::New<engine::Texture2D>(64, 32);
    Load(FoundationNames::editorSceneName);
    EditorState& state = State();
    ASSERT_TRUE(state.snapshotImage->sprite);
    EXPECT_EQ(state.snapshotImage->sprite->texture(), shot);
    // The sprite spans the whole 64 pixel width of the texture.
    EXPECT_EQ(state.snapshotImage->sprite->rect().width, 64.0f);
    EXPECT_TRUE(state.snapshotImage->gameObjectPtr()->activeSelf());
    EXPECT_EQ(blockbox::FeedbackPopup::instance->popupObject, state.captureImage->gameObject());

    // Loading has used just two short frames, about 0.03 s; the loop then adds 1.2 s, which passes
    // the one-second delay. The exact list also proves that the greeting came once.
    EXPECT_TRUE(greetings.empty());
    for (int i = 0; i < 12; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(greetings, std::vector<std::string>{FoundationNames::editorGreetingKey});
}

TEST_F(EditorStateTest, WithoutAnOpeningShotTheSnapshotStaysHidden) {
    Load(FoundationNames::editorSceneName);
    // No shot was assigned, so the handler returns null and the image is left without a sprite and
    // inactive.
    EXPECT_FALSE(State().snapshotImage->sprite);
    EXPECT_FALSE(State().snapshotImage->gameObjectPtr()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(EditorStateTest, TheLockSetAndPieceTouchesMoveTheirFlagsTogether) {
    Load(FoundationNames::editorSceneName);
    EditorState& state = State();
    state.SetLockSet(true);
    EXPECT_TRUE(state.inputLocked && state.hudModeLocked && state.panelButtonsLocked &&
                state.numberedButtonsLocked && state.saveButtonLocked);
    state.SetLockSet(false);
    // One flag left set would make the whole expression true, so this fails unless all five are
    // released.
    EXPECT_FALSE(state.inputLocked || state.hudModeLocked || state.panelButtonsLocked ||
                 state.numberedButtonsLocked || state.saveButtonLocked);
    state.NotePieceTouch();
    // Nothing has touched a piece since the scene was loaded, so the count is exactly one.
    EXPECT_EQ(state.touchCount, 1);
    EXPECT_TRUE(RecentTouch());
    state.SetPaintMode("Texture");
    EXPECT_EQ(state.GetPaintMode(), "Texture");
    state.EnableAltCamera();
    EXPECT_TRUE(state.useAltCamera);
    state.DisableAltCamera();
    EXPECT_FALSE(state.useAltCamera);
}

}  // namespace
