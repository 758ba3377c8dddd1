// The editor's action buttons: the save button's gates and locks, the browser page of the
// last save, the on/off switch, zooming while held, the panel button and the round's skip.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/ActionLinks.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/GuidedRound.h"
#include "game/foundation/OnOffButton.h"
#include "game/foundation/PanelOpenButton.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/RelayButton.h"
#include "game/foundation/RoundController.h"
#include "game/foundation/SaveShareButton.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/SnapshotButton.h"
#include "game/foundation/ZoomWhileHeld.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;
using F = FoundationNames;

// Counts the calls it gets. The counters are static because the object is made inside a prefab
// function, out of the test's reach, so a test has to zero them itself.
class FakeRound : public Behaviour, public GuidedRound {
public:
    void StartRound() override { ++started; }
    // Hands control back as a round does: it finds the manager by name and ends the round there,
    // which is what removes the running instance.
    void ResetTutorial() override {
        ++resets;
        GameObject::Find(F::managerObjectName)->GetComponent<RoundController>()->EndRound();
    }
    static inline int started = 0;
    static inline int resets = 0;
};

class ActionButtonsTest : public ::testing::Test {
protected:
    // The links are global and the two hooks capture this fixture, so TearDown must reset them
    // before the fixture goes away. The screen size is fixed because the taps are given in pixels.
    void SetUp() override {
        Player::ResetWorld();
        ActionLinks::Reset();
        Screen::SetSize(1000, 800);
        Input::Reset();
        InputSimulator::Clear();
        InputSystem::Install();
        manager = GameObject::Create(F::managerObjectName);
        state = manager->AddComponent<EditorState>();
        ActionLinks::Get().startSave = [this] { ++saves; };
        ActionLinks::Get().gateShown = [this] { return gateShown; };
        Frame();
    }
    void TearDown() override {
        InputSimulator::Clear();
        ActionLinks::Reset();
        Player::ResetWorld();
        // Closes the store while the temporary data folder still exists; that folder is a member
        // and goes only after TearDown.
        PlayerPrefs::Close();
    }
    static void Frame(int count = 1) { Player::Run(count, 1.0f / 60.0f); }

    // A texture button in the middle of the screen.
    template <class T>
    Ref<T> Button(const char* name) {
        Ref<GameObject> object = GameObject::Create(name);
        // The position is a fraction of the screen: 0.5 of 1000 by 800 is pixel (500, 400), the
        // point TapMiddle touches. Two buttons alive at once would therefore overlap.
        object->transformPtr()->SetPosition({0.5f, 0.5f, 0.0f});
        object->transformPtr()->SetLocalScale({0.1f, 0.1f, 1.0f});
        object->AddComponent<GUITexture>()->texture = Texture2D::whiteTexture();
        auto button = object->AddComponent<T>();
        // One frame lets the new button start before it is tapped.
        Frame();
        return button;
    }
    static void TapMiddle() {
        InputSimulator::Tap({500.0f, 400.0f});
        // A tap is a press and a release, which need frames of their own to reach the button.
        Frame(3);
    }

    Ref<GameObject> manager;
    Ref<EditorState> state;
    int saves = 0;
    bool gateShown = false;
    testsupport::TempDataDir dataDir;
};

TEST(SaveSharePageTest, ThePageOfSixSlotsThatShowsTheLastSave) {
    struct Case {
        int lastSaved, current, page;
    };
    // Slots count from one, six to a page, rounded up: 12 is on page 2 and 13 on page 3. A last
    // save wins over the current slot, so 6 with 9 gives 1. With no last save the current slot
    // decides: 7 gives 2, 0 gives 0, and the negative values here give 1.
    const Case cases[] = {{12, 0, 2}, {13, 0, 3}, {6, 9, 1},  {0, 6, 1}, {0, -1, 1},
                          {0, 0, 0},  {0, -2, 1}, {0, -5, 1}, {0, 7, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(SaveShareButton::PageOf(c.lastSaved, c.current), c.page)
            << c.lastSaved << ", " << c.current;
    }
}

TEST_F(ActionButtonsTest, TheSaveButtonWaitsForTheLevelAndNotRightAfterAPieceTouch) {
    auto save = Button<SaveShareButton>("SaveButton");
    auto skin = save->gameObjectPtr()->AddComponent<SkinnedButton>();
    // Two separate texture objects, so that comparing pointers tells which one is shown.
    skin->normalTexture = New<Texture2D>(2, 2);
    skin->pressedTexture = New<Texture2D>(2, 2);
    auto shown = [&] { return save->GetComponent<GUITexture>()->texture.get(); };
    TapMiddle();
    EXPECT_EQ(saves, 0) << "the level is not ready";
    // The gates are opened and closed one at a time, so each refused tap has a single cause.
    state->levelReady = true;
    state->recentTouchSave = true;
    TapMiddle();
    EXPECT_EQ(saves, 0) << "within half a second of a piece touch";
    state->recentTouchSave = false;
    state->roundPlaying = true;
    TapMiddle();
    EXPECT_EQ(saves, 0) << "while the guided round plays";
    state->roundPlaying = false;
    TapMiddle();
    EXPECT_EQ(saves, 1);
    // A single tap that gets through sets the whole group of locks and marks the save as started.
    EXPECT_TRUE(state->saveButtonLocked);
    EXPECT_TRUE(state->inputLocked);
    EXPECT_TRUE(state->hudModeLocked);
    EXPECT_TRUE(state->panelButtonsLocked);
    EXPECT_TRUE(state->numberedButtonsLocked);
    EXPECT_TRUE(state->saveStarted);
    // The startSave hook here only counts and never unlocks, so the locks hold until
    // SetLockSet(false) below.
    TapMiddle();
    EXPECT_EQ(saves, 1) << "locked until the saver's chain ends";
    EXPECT_EQ(shown(), skin->pressedTexture.get());
    state->SetLockSet(false);
    // The skin changes its texture in its frame update, not at the moment the lock is released.
    Frame();
    EXPECT_EQ(shown(), skin->normalTexture.get()) << "pressed only while the save holds";

    // Slot 13 belongs to page 3, and that number has to be in the stored preferences.
    ActionLinks::Get().lastSavedSlot = [] { return 13; };
    save->StorePage();
    EXPECT_EQ(PlayerPrefs::GetInt("BrowserPage", 0), 3);
}

TEST_F(ActionButtonsTest, ATapWithNothingLinkedLogsAndLeavesTheEditorUnlocked) {
    // Takes out the hooks linked in SetUp. The level is made ready below, so the tap passes the
    // gates and gets as far as the empty link.
    ActionLinks::Reset();
    state->levelReady = true;
    testsupport::LogCapture log;
    Button<SaveShareButton>("SaveButton");
    TapMiddle();
    EXPECT_TRUE(log.Contains(LogType::Warning, "no local saver"));
    // With no saver running nothing would ever release these locks, so none may be set before the
    // link is known to exist.
    EXPECT_FALSE(state->saveButtonLocked);
    EXPECT_FALSE(state->inputLocked);
    EXPECT_FALSE(state->saveStarted);
    // Clears the middle of the screen, as the next button is placed on the same spot and the tap
    // must reach only that one.
    Destroy(GameObject::Find("SaveButton"));
    Frame();

    Button<SnapshotButton>("SnapshotButton");
    TapMiddle();
    EXPECT_TRUE(log.Contains(LogType::Warning, "no photo album"));
    // A failed snapshot must not also report success.
    EXPECT_FALSE(log.Contains(LogType::Log, "snapshot taken"));
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(ActionButtonsTest, TheOnOffButtonSwitchesPieceTouchesOffAndOn) {
    auto button = Button<OnOffButton>("OnOff");
    EXPECT_TRUE(state->boardTouchEnabled);
    TapMiddle();
    EXPECT_TRUE(button->off);
    EXPECT_FALSE(state->boardTouchEnabled);
    TapMiddle();
    EXPECT_FALSE(button->off);
    EXPECT_TRUE(state->boardTouchEnabled);
}

TEST_F(ActionButtonsTest, ZoomingWhileHeldStaysWithinTwoAndTwenty) {
    // 19.999 + 0.005 would be 20.004 and 2.001 - 0.005 would be 1.996; both are held at the limit.
    EXPECT_FLOAT_EQ(ZoomWhileHeld::NextSize(19.999f, 0.005), 20.0f);
    EXPECT_FLOAT_EQ(ZoomWhileHeld::NextSize(2.001f, -0.005), 2.0f);
    EXPECT_NEAR(ZoomWhileHeld::NextSize(5.0f, 0.005), 5.005f, 1e-6f);

    Ref<GameObject> cameraObject = GameObject::Create("BoardCamera");
    // The tag marks this camera as the one to zoom.
    cameraObject->tag = F::boardCameraTag;
    auto camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 4.0f;
    Button<ZoomWhileHeld>("ZoomOut");
    InputSimulator::MouseMove({500.0f, 400.0f});
    InputSimulator::MouseButton(0, true);
    // Ten or eleven of these frames may count as held, giving 4.05 or 4.055, which the tolerance
    // of 0.006 covers. The five frames after the release would add 0.025 if zooming went on.
    Frame(11);
    InputSimulator::MouseButton(0, false);
    Frame(5);
    EXPECT_NEAR(camera->orthographicSize, 4.05f, 0.006f) << "0.005 a held frame";
}

TEST_F(ActionButtonsTest, ThePanelButtonOpensItsPanelOnceUntilClosed) {
    auto button = Button<PanelOpenButton>("PanelButton");
    button->panelPrefab = New<Prefab>("Panel", [] { return GameObject::Create("Panel"); });
    state->levelReady = true;
    // The hook linked in SetUp reads this field at each call, so changing it is enough to show or
    // hide the gate.
    gateShown = true;
    TapMiddle();
    EXPECT_FALSE(GameObject::Find(PanelOpenButton::panelName)) << "the grown-up gate shows";
    gateShown = false;
    TapMiddle();
    EXPECT_TRUE(GameObject::Find(PanelOpenButton::panelName));
    EXPECT_TRUE(state->inputLocked);
    // The lock is kept in two places, the editor state and the stored preferences, and Close has
    // to clear both.
    EXPECT_TRUE(PrefsStore::GetBool(SettingsKeys::lockBlockKey));
    // The button switches itself and its picture off, so no second panel can be opened while the
    // first is there.
    EXPECT_FALSE(button->enabled());
    EXPECT_FALSE(button->GetComponent<GUITexture>()->enabled());

    // Put to false first, so that the check below shows Close setting it.
    state->boardSettled = false;
    button->Close();
    EXPECT_FALSE(state->inputLocked);
    EXPECT_FALSE(PrefsStore::GetBool(SettingsKeys::lockBlockKey));
    EXPECT_TRUE(state->boardSettled);
    EXPECT_TRUE(button->GetComponent<GUITexture>()->enabled());
}

TEST_F(ActionButtonsTest, TheRoundBeginsAtItsSpotAndTheRelaySkipsIt) {
    FakeRound::started = 0;
    FakeRound::resets = 0;
    auto round = manager->AddComponent<RoundController>();
    round->roundPrefab = New<Prefab>("Round", [] {
        Ref<GameObject> hand = GameObject::Create("Round");
        // The prefab is turned on purpose: beginning a round moves the instance to its fixed spot
        // but has to keep the rotation it was made with.
        hand->transformPtr()->SetRotation(Quaternion::Euler(0, 90, 0));
        hand->AddComponent<FakeRound>();
        return hand;
    });
    Ref<GameObject> piece = GameObject::Create("Piece");
    piece->tag = "Block";
    Frame();
    round->BeginRound();
    ASSERT_TRUE(round->roundInstance);
    EXPECT_EQ(round->roundInstance->transformPtr()->position(), Vector3(0.26f, 5.23f, 0.76f));
    EXPECT_EQ(round->roundInstance->transformPtr()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(state->roundPlaying);
    EXPECT_EQ(FakeRound::started, 1);

    Button<RelayButton>("Skip");
    // The tap has to work even while input is locked. It goes from the relay to ResetTutorial and
    // from there to EndRound, which drops the instance and clears the playing flag; afterwards the
    // input lock is gone too.
    state->inputLocked = true;
    TapMiddle();
    EXPECT_EQ(FakeRound::resets, 1);
    EXPECT_FALSE(round->roundInstance);
    EXPECT_FALSE(state->roundPlaying);
    EXPECT_FALSE(state->inputLocked);
    EXPECT_TRUE(state->readyToOpen);
}

}  // namespace
