/*
 * Checks the guide figure that speaks to the player, and the drawn pictures and animator
 * controllers it is made from. Say picks a controller by name, moves the figure from a given point
 * to its home and shows the bubble; ShowIdle shows it without a bubble, Hide removes it at once,
 * and Dismiss sends it back after a wait. The animator writes its sprite to a disabled renderer,
 * and a UI image copies it from there. The guide tests share a static browser hook that has to be
 * cleared between them, while the GuideArt tests need no scene.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/voxel/maker/GuideArt.h"
#include "game/voxel/maker/GuideCharacter.h"
#include "game/voxel/maker/MakerNames.h"
#include "tests/game/voxel/maker/MakerFixture.h"

using namespace engine;
using blockbox::GuideArt;
using blockbox::GuideCharacter;
using blockbox::MakerNames;

namespace {

// Builds a fresh guide on its own canvas for each test, at a fixed home point.
class GuideCharacterTest : public makertest::MakerTest {
protected:
    void SetUp() override {
        MakerTest::SetUp();
        // The hook is static and outlives the guide. It is cleared here and in TearDown, so that a
        // test that sets it can't put later ones on the browser screen.
        GuideCharacter::listBrowserPresent = nullptr;
        Ref<GameObject> canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        guide = GuideArt::CreateGuide(canvasObject->transform(), home);
    }
    void TearDown() override {
        GuideCharacter::listBrowserPresent = nullptr;
        MakerTest::TearDown();
    }
    std::string ControllerName() const {
        return guide->guideAnimator->runtimeAnimatorController()->name;
    }

    // Initialised with the fixture object, so it already has its value when SetUp passes it to
    // CreateGuide.
    const Vector2 home{90, 70};
    Ref<GuideCharacter> guide;
};

}  // namespace

TEST_F(GuideCharacterTest, StartsHiddenWithItsFirstControllerAndADisabledSpriteRenderer) {
    // Creating the guide is enough to register it as the shared instance; no frame has to pass
    // first.
    ASSERT_EQ(GuideCharacter::Instance, guide);
    EXPECT_FALSE(guide->guideRoot->activeSelf());
    ASSERT_TRUE(guide->spriteRenderer);
    // The renderer only receives the animator's sprite. What the player sees is the UI image that
    // mirrors it.
    EXPECT_FALSE(guide->spriteRenderer->enabled());
    EXPECT_EQ(guide->guideAnimator->runtimeAnimatorController(), guide->firstController);
}

TEST_F(GuideCharacterTest, SayPicksTheControllerByName) {
    struct Case {
        const char* name;
        // A pointer to member lets the table name the expected field. It is read from the current
        // guide at the check, so the table holds no controller itself.
        Ref<AnimatorController> GuideCharacter::*controller;
    };
    // Three names have a controller of their own, and a name that matches none of them gets
    // secondController. The same guide is used for every row, so each Say must also replace the
    // controller left by the row before.
    for (Case c : {Case{MakerNames::guideWaveControllerName, &GuideCharacter::firstController},
                   Case{MakerNames::guideCheerControllerName, &GuideCharacter::thirdController},
                   Case{MakerNames::guideThinkControllerName, &GuideCharacter::fourthController},
                   Case{"Anything else", &GuideCharacter::secondController},
                   Case{"", &GuideCharacter::secondController}}) {
        guide->Say("Hello", c.name, 10, 10, 0);
        EXPECT_EQ(guide->guideAnimator->runtimeAnimatorController(), (*guide).*c.controller)
            << c.name;
    }
}

TEST_F(GuideCharacterTest, SayFliesInFromThePointToItsHomeWithTheBubble) {
    guide->Say("Hello", "Other", 20, 30, 0);
    Ref<Transform> root = guide->guideRoot->transform();
    EXPECT_TRUE(guide->guideRoot->activeInHierarchy());
    EXPECT_TRUE(guide->bubble->gameObject()->activeSelf());
    EXPECT_EQ(guide->currentMessage, "Hello");
    EXPECT_EQ(guide->sayPosition, Vector3(20, 30, 0));
    // Before any frame has run, the root is already active but still at the hidden scale, so the
    // figure doesn't flash up at full size.
    EXPECT_EQ(root->localScale(), GuideCharacter::hiddenScale);
    Seconds(0.05f);
    EXPECT_EQ(root->position(), Vector3(20, 30, 0)) << "waits 0.1 s before flying";
    // 0.85 s have now passed since Say, which covers the 0.1 s wait and the whole flight. Scale
    // and position must be at their exact end values, not merely near them.
    Seconds(0.8f);
    EXPECT_EQ(root->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(root->position(), guide->homePosition);
    EXPECT_EQ(guide->homePosition, guide->homePoint->position());
    EXPECT_TRUE(guide->guideAnimator->GetCurrentAnimatorStateInfo(0).IsName(guide->sayState));
}

TEST_F(GuideCharacterTest, HideOnlyHidesAShownGuideAndSayBringsItBack) {
    guide->Hide();
    EXPECT_FALSE(guide->guideRoot->activeSelf()) << "nothing to hide, nothing happens";
    // ShowIdle brings the figure up in its idle state with the bubble off, so Hide now has
    // something to hide.
    guide->ShowIdle(MakerNames::editorGreetingKey);
    EXPECT_TRUE(guide->guideRoot->activeSelf());
    EXPECT_FALSE(guide->bubble->gameObject()->activeSelf());
    EXPECT_TRUE(
        guide->guideAnimator->GetCurrentAnimatorStateInfo(0).IsName(MakerNames::guideIdleState));
    // Hide takes effect within the call, with no flight and no wait, unlike Dismiss.
    guide->Hide();
    EXPECT_FALSE(guide->guideRoot->activeSelf());
    // Say must activate the root again by itself and still complete the flight home after an
    // earlier Hide.
    guide->Say("Again", "Other", 5, 5, 0);
    EXPECT_TRUE(guide->guideRoot->activeSelf());
    Seconds(0.8f);
    EXPECT_EQ(guide->guideRoot->transform()->position(), guide->homePosition);
}

TEST_F(GuideCharacterTest, OnTheBrowserScreenTheGreetingShowsItsBubblePicture) {
    // Makes the guide believe the browser screen is present. With that, the greeting message gets
    // its own bubble picture and the browser state, although the controller name is an ordinary
    // one.
    GuideCharacter::listBrowserPresent = [] { return true; };
    guide->Say(MakerNames::browserGreetingMessage, "Other", 0, 0, 0);
    EXPECT_EQ(guide->bubble->sprite, GuideArt::GreetingBubble());
    EXPECT_EQ(guide->sayState, MakerNames::guideBrowserState);
    // Tapping swaps the label to the tap text and clears the current message, so the greeting no
    // longer counts as being spoken.
    guide->BubbleTapped();
    EXPECT_EQ(guide->bubbleLabel->text, MakerNames::browserTapText);
    EXPECT_EQ(guide->currentMessage, "");
}

TEST_F(GuideCharacterTest, TheMirrorShowsTheAnimatedSprite) {
    guide->ShowIdle("Hi");
    Frame(3);
    ASSERT_TRUE(guide->spriteRenderer->sprite) << "the animator drives the hidden renderer";
    EXPECT_EQ(guide->mirrorImage->sprite, guide->spriteRenderer->sprite);
    // The wait is long enough for the animation to change sprites, so a mirror that copied the
    // sprite only once could fall behind. The image must still match the renderer afterwards.
    Seconds(2.6f);  // the idle loop blinks once
    EXPECT_EQ(guide->mirrorImage->sprite, guide->spriteRenderer->sprite);
}

TEST_F(GuideCharacterTest, DismissFliesBackAndHides) {
    guide->Say("Bye", "Other", 12, 14, 0);
    // Lets the flight in finish first, so that Dismiss starts from the home position.
    Seconds(0.8f);
    guide->Dismiss();
    Seconds(2.0f);
    EXPECT_TRUE(guide->guideRoot->activeSelf()) << "waits 2 s first";
    // Dismiss takes its 2 s wait and then the flight back. The figure is still active at 2.0 s and
    // must be hidden by 2.8 s, resting at the point given to Say, (12, 14), and not at home.
    Seconds(0.8f);
    EXPECT_FALSE(guide->guideRoot->activeSelf());
    EXPECT_EQ(guide->guideRoot->transform()->position(), Vector3(12, 14, 0));
}

// The drawn pictures: opaque where the figure is, clear in the corners.
TEST(GuideArt, FramesAndBubblesAreDrawn) {
    // Five arm poses with three faces each give 15 frames, and every one is checked.
    for (auto arms : {GuideArt::Arms::Rest, GuideArt::Arms::WaveUp, GuideArt::Arms::Cheer,
                      GuideArt::Arms::Think, GuideArt::Arms::Point}) {
        for (auto face : {GuideArt::Face::Smile, GuideArt::Face::Talk, GuideArt::Face::Blink}) {
            Ref<Sprite> frame = GuideArt::Frame(arms, face);
            ASSERT_TRUE(frame);
            // Compares the sprite references, not the pixels: asking again for the same pose and
            // face must return the same object.
            EXPECT_EQ(frame, GuideArt::Frame(arms, face)) << "made once";
            Ref<Texture2D> texture = frame->texture();
            EXPECT_EQ(texture->width(), GuideArt::frameSize);
            EXPECT_GT(texture->GetPixel(64, 40).a, 0.99f);
            EXPECT_EQ(texture->GetPixel(1, GuideArt::frameSize - 2).a, 0.0f);
        }
    }
    // Guards the reuse of frames: two faces with the same arms must not end up sharing one sprite.
    EXPECT_NE(GuideArt::Frame(GuideArt::Arms::Rest, GuideArt::Face::Talk),
              GuideArt::Frame(GuideArt::Arms::Rest, GuideArt::Face::Smile));
    for (Ref<Sprite> bubble : {GuideArt::Bubble(), GuideArt::GreetingBubble()}) {
        Ref<Texture2D> texture = bubble->texture();
        // The first point lies in the white body of the bubble, the second near a corner, where
        // the picture must be fully clear.
        EXPECT_EQ(texture->GetPixel(128, 80), Color::white());
        EXPECT_EQ(texture->GetPixel(250, 2).a, 0.0f);
    }
    // Loading by path must give the very sprite that GreetingBubble returns, so comparing
    // references works wherever the picture came from.
    EXPECT_EQ(Resources::Load<Sprite>(MakerNames::greetingBubblePath), GuideArt::GreetingBubble());
}

TEST(GuideArt, ControllersHaveTheStatesTheGuidePlays) {
    for (auto style : {GuideArt::Style::Wave, GuideArt::Style::Talk, GuideArt::Style::Cheer,
                       GuideArt::Style::Think}) {
        Ref<AnimatorController> controller = GuideArt::Controller(style);
        // Say chooses the controller and the state separately, so every style needs all three
        // states. The browser greeting, for example, plays its state on whichever controller the
        // name selected.
        for (const char* state : {MakerNames::guideIdleState, MakerNames::guideTalkState,
                                  MakerNames::guideBrowserState}) {
            AnimatorState* found = controller->FindState(state);
            ASSERT_NE(found, nullptr) << state;
        }
        // Idle is the default, so a controller that has just been assigned starts there until
        // another state is played.
        EXPECT_EQ(controller->defaultState()->name(), MakerNames::guideIdleState);
    }
}
