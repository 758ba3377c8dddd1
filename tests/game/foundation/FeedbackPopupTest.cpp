/*
 * Plays the popup's timed movements by stepping the engine at 60 frames a second, then checks the
 * moved object's active flag, position and scale. A test starts a routine on the popup, runs some
 * time and looks again, since the results appear only over later frames. Tweens, the scene
 * registry and the bridge handlers are shared by the whole process, so the fixture sets them up
 * before each of its tests and clears them afterwards. The card sprite test at the end needs none
 * of this and reads pixels directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PopupArt.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::FeedbackPopup;
using blockbox::FoundationMediaNames;
using blockbox::MakerBridge;

namespace {

class FeedbackPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        Tweens::KillAll();
        MakerBridge::Handlers handlers;
        // The handler captures this fixture, so it must not outlive it; TearDown clears the bridge
        // before the fixture is destroyed.
        handlers.startCaptureThirdShot = [this] { ++thirdShots; };
        MakerBridge::Install(handlers);
        popup = GameObject::Create("Popup")->AddComponent<FeedbackPopup>();
        thing = GameObject::Create("Thing");
    }
    void TearDown() override {
        // Tweens are stopped first, while the objects they move still exist.
        Tweens::KillAll();
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        MakerBridge::Clear();
    }
    // Turns a time into whole frames, rounded to the nearest: 0.08 s gives 4.8 + 0.5 = 5.3, cut to
    // 5 frames. Without the added half it would be 4.
    void Seconds(float seconds) { Player::Run(static_cast<int>(seconds * 60 + 0.5f), 1 / 60.0f); }

    Ref<FeedbackPopup> popup;
    Ref<GameObject> thing;
    int thirdShots = 0;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(FeedbackPopupTest, TheFirstPopupIsTheInstanceAndLaterOnesStay) {
    EXPECT_EQ(FeedbackPopup::instance, popup);
    Ref<FeedbackPopup> later = GameObject::Create("Later")->AddComponent<FeedbackPopup>();
    // A frame is run so that a removal put off to the end of the frame would show in the check on
    // the later popup.
    Player::Step(1 / 60.0f);
    EXPECT_EQ(FeedbackPopup::instance, popup);
    EXPECT_TRUE(later);
}

TEST_F(FeedbackPopupTest, PopInStaysHiddenForTheDelayThenGrowsOnItsWayAndAsksForTheThirdShot) {
    // The same flight runs in two scenes, and only the capture scene may ask for the third shot.
    // The counter is reset on each pass.
    for (const char* scene : {"Elsewhere", FoundationMediaNames::captureSceneName}) {
        SceneManager::RegisterScene(scene, [] {});
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        // Loading a scene can destroy the objects of the one before, so the object is made anew
        // and the popup is reused only if its instance is still alive.
        thing = GameObject::Create("Thing");
        popup = FeedbackPopup::instance
                    ? FeedbackPopup::instance
                    : GameObject::Create("Popup")->AddComponent<FeedbackPopup>();
        thirdShots = 0;
        popup->PopIn(thing, Vector3(0, 0, 0), Vector3(10, 0, 0));
        EXPECT_FALSE(thing->activeSelf());
        EXPECT_EQ(thing->transform()->localScale(), FeedbackPopup::startScale);
        // The checks fall after 5, 11 and 47 frames, about 0.08, 0.18 and 0.78 s: inside the
        // delay, just after it, and past the end of the growth.
        Seconds(0.08f);
        EXPECT_FALSE(thing->activeSelf()) << "invisible during the first 0.1 s";
        Seconds(0.1f);
        EXPECT_TRUE(thing->activeSelf());
        Seconds(0.6f);
        EXPECT_EQ(thing->transform()->position(), Vector3(10, 0, 0));
        EXPECT_EQ(thing->transform()->localScale(), Vector3(1, 1, 1));
        EXPECT_EQ(thirdShots, std::string(scene) == FoundationMediaNames::captureSceneName ? 1 : 0)
            << scene;
    }
}

TEST_F(FeedbackPopupTest, ShowAtFliesToTheEditorTargetOrTheLastStoredOne) {
    Ref<GameObject> hidden = GameObject::Create("Hidden");
    // The object is passed as its own companion, so hiding the companion on arrival hides the
    // object too.
    popup->ShowAt(thing, thing, hidden);
    Seconds(0.8f);
    EXPECT_EQ(thing->transform()->position(), Vector3(0, 0, 0)) << "no editor: the origin";
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(thing->activeSelf()) << "the companion is the object itself: gone on arrival";

    Ref<GameObject> manager = GameObject::Create("Manager");
    // The manager stays inactive while the editor state is added and given its target, and is
    // switched on once both are in place.
    manager->SetActive(false);
    Ref<blockbox::EditorState> editor = manager->AddComponent<blockbox::EditorState>();
    Ref<GameObject> target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(3, 4, 5));
    editor->popupTarget = target->transform();
    manager->SetActive(true);
    if (blockbox::EditorState::instance != editor) {
        GTEST_SKIP() << "another editor state is the instance";
    }
    // The first flight left the object inactive, so it is switched on again before the second.
    thing->SetActive(true);
    popup->ShowAt(thing, thing, hidden);
    // Checked before any frame runs: the target is stored during the call itself, not on arrival.
    EXPECT_EQ(popup->editorTarget, Vector3(3, 4, 5));
    Seconds(0.8f);
    EXPECT_EQ(thing->transform()->position(), Vector3(3, 4, 5));
}

TEST_F(FeedbackPopupTest, PopOutShrinksAwayAndHides) {
    popup->PopOut(thing, Vector3(0, -5, 0));
    Seconds(0.8f);
    EXPECT_FALSE(thing->activeSelf());
    EXPECT_EQ(thing->transform()->position(), Vector3(0, -5, 0));
    // The shrinking stops at a hundredth, not at zero; it is the inactive flag that hides the
    // object.
    EXPECT_EQ(thing->transform()->localScale(), Vector3(0.01f, 0.01f, 0.01f));
}

TEST_F(FeedbackPopupTest, StartEffectLoadsTheSceneAfterTheDelayAndTheFlight) {
    SceneManager::RegisterScene("Here", [] {});
    SceneManager::RegisterScene("There", [] {});
    // Kept across loads, as in the game: it must live on into "There" to load it.
    DontDestroyOnLoad(popup->gameObject());
    ASSERT_TRUE(SceneManager::LoadSceneNow("Here"));
    thing = GameObject::Create("Thing");
    popup->StartEffect(thing, "There", Vector3(1, 1, 0));
    // 33 frames, or 0.55 s, are still too early for the load. The 9 that follow bring it to 42
    // frames, 0.7 s, so the load has to fall between the two.
    Seconds(0.55f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Here");
    Seconds(0.15f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "There");
}

TEST_F(FeedbackPopupTest, RoutinesWithoutAnObjectAreLoggedNotThrown) {
    popup->PopOut(nullptr, Vector3(0, 0, 0));
    // Time passes before the log is read, so a warning that comes only after a wait in the routine
    // is caught as well.
    Seconds(0.2f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "PopOut has no object"));
}

TEST(PopupArt, TheCardIsAWhiteRoundedFrameWithClearCorners) {
    Ref<Sprite> card = blockbox::PopupArt::Card();
    ASSERT_TRUE(card);
    // A second call returns the same sprite, so its users share one card and a change to it would
    // reach them all.
    EXPECT_EQ(card, blockbox::PopupArt::Card());
    Ref<Texture2D> texture = card->texture();
    const int middle = blockbox::PopupArt::cardSize / 2;
    EXPECT_EQ(texture->GetPixel(middle, middle), Color::white());
    EXPECT_EQ(texture->GetPixel(0, texture->height() - 1).a, 0.0f);
    // Sliced drawing needs a border above zero to stretch the frame without distorting its rounded
    // corners.
    EXPECT_GT(card->border().x, 0.0f);
}
