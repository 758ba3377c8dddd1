// The small widgets and the browser's furniture: the sine oscillator, rotator and loading
// spinner; the delete pop-up and its two buttons; the tab strip; the sliding overlay.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/foundation/BrowserTags.h"
#include "game/foundation/DeleteModeTarget.h"
#include "game/foundation/LoadingSpinner.h"
#include "game/foundation/ParentScaleWatcher.h"
#include "game/foundation/ParentScaleWatcherB.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/Rotator.h"
#include "game/foundation/SavedLevelsView.h"
#include "game/foundation/ScalePopup.h"
#include "game/foundation/SelectionScreen.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SineOscillator.h"
#include "game/foundation/StartOffset.h"
#include "game/foundation/TabbedPanel.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;
using T = BrowserTags;

// Each test starts from an empty world, empty preferences and a 0.02 s fixed step. The preferences
// matter because the overlay test stores slot flags there, and the fixed step because the
// oscillator's expected values are computed from it.
class BrowserWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        PlayerPrefs::DeleteAll();
        Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override { Player::ResetWorld(); }
    // Advances n frames of equal length. At the default 60 frames a second, the 40 frames used for
    // the pop-up and overlay animations come to about 0.67 s.
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            Player::Step(dt);
        }
    }
    testsupport::TempDataDir data_;
};

// ---- oscillators and spinner ----

TEST_F(BrowserWidgetsTest, TheOscillatorSwaysAboutItsStartPose) {
    Ref<GameObject> object = GameObject::Create("Bob");
    // A start pose away from the origin shows whether the sway is added to it or replaces it.
    object->transformPtr()->SetPosition(Vector3(1, 2, 3));
    Ref<SineOscillator> bob = object->AddComponent<SineOscillator>();
    bob->positionAmplitude = Vector3(0, 1, 0);
    bob->positionFrequency = Vector3(1, 2, 1);
    // Start and Step are called directly instead of running frames, so the number of steps behind
    // each expected value is known exactly.
    bob->Start();
    bob->Step();
    // One step of 0.02 s at frequency 2 gives a phase of 0.04 radians, with amplitude 1 around the
    // starting height of 2.
    EXPECT_NEAR(object->transformPtr()->position().y, 2 + std::sin(0.04f), 1e-5f);
    for (int i = 0; i < 500; ++i) {
        bob->Step();
    }
    // Absolute offsets: after 501 steps it is where the formula says, not drifted.
    EXPECT_NEAR(object->transformPtr()->position().y, 2 + std::sin(501 * 0.02f * 2), 1e-3f);
    // The x axis has a frequency but no amplitude, so it has to stay where it began.
    EXPECT_FLOAT_EQ(object->transformPtr()->position().x, 1);
}

TEST_F(BrowserWidgetsTest, TheRotatorTurnsAHalfTurnInTwoSecondsAtAnyFrameRate) {
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        Ref<GameObject> object = GameObject::Create("Wheel");
        object->AddComponent<Rotator>()->speed = Vector3(0, 90, 0);
        // The first frame is kept out of the measurement, so the angle is counted from a wheel
        // that has already started.
        Frames(1, dt);  // start
        Quaternion before = object->transformPtr()->rotation();
        // Rounding is needed because the float quotient can land just under a whole number, and
        // truncation would then drop a frame. The three rates give 60, 120 and 288 frames.
        Frames(static_cast<int>(std::lround(2.0f / dt)), dt);
        // The angle between two rotations never exceeds 180, so turning too far also reads as less
        // than 180. At 30 frames a second one frame is 3 degrees, so a single frame too many or
        // too few breaks the 1 degree tolerance.
        EXPECT_NEAR(Quaternion::Angle(before, object->transformPtr()->rotation()), 180.0f, 1.0f)
            << dt;
        Destroy(object);
    }
}

TEST_F(BrowserWidgetsTest, TheSpinnerWrapsAboveThreeSixtyAndCentresOnTheScreen) {
    Screen::SetSize(1024, 768);
    Ref<LoadingSpinner> spinner = GameObject::Create("Spinner")->AddComponent<LoadingSpinner>();
    spinner->Layout();
    // The 512 square is centred on the 1024 by 768 screen: (1024 - 512) / 2 = 256 and (768 - 512)
    // / 2 = 128. The pivot is the middle of the screen, so the spinner turns in place.
    EXPECT_EQ(spinner->rect, Rect(256, 128, 512, 512));
    EXPECT_EQ(spinner->pivot, Vector2(512, 384));
    spinner->angle = 357.0f;
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        spinner->Turn();
        seen.push_back(spinner->angle);
    }
    // Each turn adds 1.5. Exactly 360 is kept because the wrap applies above it; the next turn
    // would reach 361.5 and goes to 0, not to the remainder of 1.5.
    EXPECT_EQ(seen, (std::vector<float>{358.5f, 360.0f, 0.0f}));
}

TEST_F(BrowserWidgetsTest, StartOffsetNudgesOnce) {
    Ref<GameObject> object = GameObject::Create("Nudged");
    Ref<StartOffset> offset = object->AddComponent<StartOffset>();
    offset->positionOffset = Vector3(0.5f, 0, 0);
    // Several frames are run because an offset applied per frame would add up to 1.5 by now.
    Frames(3);
    EXPECT_FLOAT_EQ(object->transformPtr()->localPosition().x, 0.5f);
}

// ---- the delete pop-up ----

class Answer : public Behaviour, public DeleteModeTarget {
public:
    // Keeps a list instead of the last value, so a second answer from a double close would show up
    // as an extra entry.
    void StopWiggle(bool deleteSlot) override { answers.push_back(deleteSlot); }
    std::vector<bool> answers;
};

struct Popup {
    Ref<ScalePopup> popup;
    Ref<ParentScaleWatcher> cancel;
    Ref<ParentScaleWatcherB> confirm;
    Ref<Answer> badge;
};

// Builds page, tile and badge as a chain, with the page's tag, the tile's number as its name and
// the badge's sorting order all set, so that the pop-up can be pointed at the badge by giving it
// the item name "12". The pop-up itself stands outside that chain, with its two buttons as its
// children.
Popup MakePopup() {
    Ref<GameObject> page = GameObject::Create("Page");
    page->tag = T::tilePageTag;
    Ref<GameObject> tile = GameObject::Create("12");
    tile->transformPtr()->SetParent(page->transform(), false);
    Ref<GameObject> badge = GameObject::Create("Badge");
    badge->transformPtr()->SetParent(tile->transform(), false);
    badge->AddComponent<SpriteRenderer>()->sortingOrder = T::badgeOrder;
    Popup made;
    made.badge = badge->AddComponent<Answer>();
    Ref<GameObject> popup = GameObject::Create("Popup");
    made.popup = popup->AddComponent<ScalePopup>();
    auto child = [&](const char* name) {
        Ref<GameObject> object = GameObject::Create(name);
        object->transformPtr()->SetParent(popup->transform(), false);
        // The button images start disabled, so finding them enabled later proves that opening the
        // pop-up did it.
        object->AddComponent<Image>()->SetEnabled(false);
        return object;
    };
    made.cancel = child("Cancel")->AddComponent<ParentScaleWatcher>();
    made.confirm = child("Confirm")->AddComponent<ParentScaleWatcherB>();
    return made;
}

TEST_F(BrowserWidgetsTest, ThePopupTellsTheBadgeWhichButtonClosedIt) {
    for (bool confirm : {false, true}) {
        // The second round builds another page and another tile named "12", so the first round's
        // objects have to go or the name would match twice.
        Player::ResetWorld();
        Popup p = MakePopup();
        BrowserWidgetsTest::Frames(1);
        // After its first frame the pop-up is scaled to nothing, which is how it stays hidden
        // until opened.
        EXPECT_EQ(p.popup->transform()->localScale(), Vector3(0, 0, 0));
        p.popup->SetItemName("12");
        // The badge runs the opening routine, and its recorded answer arrives once a button has
        // closed the pop-up.
        p.badge->StartCoroutine(p.popup->Open());
        BrowserWidgetsTest::Frames(40);
        // The scale is compared with at least 1, since the growth may end slightly above it.
        EXPECT_GE(p.popup->transform()->localScale().x, 1.0f);
        EXPECT_TRUE(p.cancel->gameObject()->GetComponent<Image>()->enabled());
        // Both branches of the conditional need one type, so the confirm button is converted to
        // its base type here. The overridden behaviour still decides which answer the badge gets.
        Ref<ParentScaleWatcher> button = confirm ? Ref<ParentScaleWatcher>(p.confirm) : p.cancel;
        button->OnMouseDown();
        button->OnMouseDown();  // a second tap while it shrinks starts no second close
        BrowserWidgetsTest::Frames(40);
        // The braces make a list of one element, so this checks both the value and that the badge
        // was told exactly once.
        EXPECT_EQ(p.badge->answers, std::vector<bool>{confirm});
        EXPECT_FALSE(p.cancel->gameObject()->GetComponent<Image>()->enabled());
        EXPECT_FALSE(button->fired) << "re-armed once the pop-up has shrunk";
    }
}

// ---- the tab strip ----

class FakeSaved : public Behaviour, public SavedLevelsView {
public:
    // Counts requests without doing any work, so the test can tell one rebuild from two.
    void RequestRebuild() override { ++rebuilds; }
    void Clear() override { ++clears; }
    int rebuilds = 0;
    int clears = 0;
};

TEST_F(BrowserWidgetsTest, TabsSwitchBetweenSavedLevelsAndTheGallery) {
    Ref<GameObject> browser = GameObject::Create("Browser");
    browser->tag = T::browserTag;
    Ref<FakeSaved> saved = browser->AddComponent<FakeSaved>();
    Ref<GameObject> blocker = GameObject::Create("Blocker");
    blocker->tag = T::browserBlockerTag;
    Ref<BoxCollider> blockerBox = blocker->AddComponent<BoxCollider>();

    Ref<GameObject> strip = GameObject::Create("Tabs");
    // The strip stays inactive until its tabs are attached, so the panel does not wake while it
    // still has no children to find.
    strip->SetActive(false);
    Ref<TabbedPanel> tabs = strip->AddComponent<TabbedPanel>();
    Ref<AnimatorController> controller = New<AnimatorController>("Tab");
    // The panel drives this bool on each tab's animator, so the controller has to declare it
    // before the strip is switched on.
    controller->AddParameter(TabbedPanel::selectedParameter, AnimatorControllerParameterType::Bool);
    controller->AddState("Idle");
    for (int i = 0; i < 3; ++i) {
        // The tabs share one name, so the order of the children is what tells them apart.
        Ref<GameObject> tab = GameObject::Create("Tab");
        tab->transformPtr()->SetParent(strip->transform(), false);
        Ref<GameObject> face = GameObject::Create("Face");
        face->transformPtr()->SetParent(tab->transform(), false);
        face->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    }
    strip->SetActive(true);
    Frames(1);
    EXPECT_EQ(tabs->currentTab, 0);
    EXPECT_TRUE(tabs->IsSelected(0));
    // Starting on tab 0 counts as showing the saved levels, so one rebuild has already been asked
    // for.
    EXPECT_EQ(saved->rebuilds, 1);

    // The blocker serves as a probe: a real tab change switches it off, so it shows whether
    // ShowTab did any work.
    blockerBox->SetEnabled(true);
    tabs->ShowTab(0);  // already selected: nothing changes, not even the blocker
    EXPECT_TRUE(blockerBox->enabled());
    EXPECT_EQ(saved->rebuilds, 1);

    // Leaving the saved levels clears their list once and releases the blocker.
    tabs->ShowTab(2);
    EXPECT_EQ(saved->clears, 1);
    EXPECT_FALSE(blockerBox->enabled());
    EXPECT_TRUE(tabs->IsSelected(2));
    EXPECT_FALSE(tabs->IsSelected(0));
}

// ---- the overlay ----

TEST_F(BrowserWidgetsTest, TheOverlayLeavesUnusedTilesAndLowBadgesAlone) {
    Ref<GameObject> page = GameObject::Create("Page");
    page->tag = T::tilePageTag;
    // Makes a tile named after its slot number with a badge as its one child, and stores whether
    // the slot is used. The name and the stored flag have to agree on the slot, since the
    // overlay's treatment of a tile depends on both its number and its flag.
    auto tile = [&](int slot, bool used) {
        Ref<GameObject> object = GameObject::Create(std::to_string(slot));
        object->transformPtr()->SetParent(page->transform(), false);
        object->AddComponent<BoxCollider>();
        Ref<GameObject> badge = GameObject::Create("Badge");
        badge->transformPtr()->SetParent(object->transform(), false);
        badge->AddComponent<SpriteRenderer>()->sortingOrder = T::badgeOrder;
        badge->AddComponent<BoxCollider>();
        PrefsStore::SetBool(SettingsKeys::SlotKey(slot, SettingsKeys::slotUsedKey), used);
        return object;
    };
    // The three slots cover the separate cases: 3 is used but low enough to keep its badge's box,
    // 9 is used and above that limit, and 10 is unused.
    Ref<GameObject> low = tile(3, true);
    Ref<GameObject> used = tile(9, true);
    Ref<GameObject> unused = tile(10, false);
    Ref<GameObject> overlay = GameObject::Create("Overlay");
    overlay->AddComponent<BoxCollider>();
    Ref<SelectionScreen> screen = overlay->AddComponent<SelectionScreen>();
    Frames(1);
    auto box = [](const Ref<GameObject>& object) {
        return object->GetComponent<BoxCollider>()->enabled();
    };
    // Relies on the badge being the first child of its tile.
    auto badgeBox = [&](const Ref<GameObject>& object) {
        return box(Ref<GameObject>(object->transformPtr()->children()[0]->gameObjectPtr()));
    };
    screen->shownPosition = Vector3(0, 0, 0);
    screen->hiddenPosition = Vector3(0, -10, 0);
    // The overlay is placed at its hidden position before Show runs, so that the slide has a
    // distance to cover.
    overlay->transformPtr()->SetPosition(screen->hiddenPosition);
    screen->StartCoroutine(screen->Show());
    Frames(40);
    EXPECT_TRUE(screen->shown);
    EXPECT_FALSE(box(used));
    EXPECT_FALSE(badgeBox(used));
    EXPECT_TRUE(badgeBox(low)) << "tiles up to 4 keep their badge's box";
    // Tapping the shown overlay is what sends it away again.
    screen->OnMouseDown();
    Frames(40);
    EXPECT_FALSE(screen->shown);
    EXPECT_TRUE(box(used));
    EXPECT_TRUE(badgeBox(used));
    // Hiding gives boxes back according to the stored flag instead of enabling them all, so an
    // empty slot cannot be tapped afterwards.
    EXPECT_FALSE(box(unused)) << "an unused slot's tile stays off";
    EXPECT_FALSE(badgeBox(unused));
}

}  // namespace
