/*
 * Steps a clip player by whole frames and reads the result from a door's local x, then poses a
 * hierarchy straight from a clip without a player. The fixture's "Open" clip moves x from 0 to 10
 * in half a second, so x shows the clip time at 20 units per second. The first frame after Play
 * shows the starting pose without advancing; later frames add 1/60 s times the state's speed. The
 * frame counts in the tests depend on that extra first frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

class AnimationTest : public AnimTest {
protected:
    // The base set-up resets the world, so it must run before the door is created. The clip's own
    // name is "open", but the tests reach it by the name given to AddClip, "Open".
    void SetUp() override {
        AnimTest::SetUp();
        door = GameObject::Create("Door");
        animation = door->AddComponent<Animation>();
        animation->AddClip(SlideX("open", 0.5f, 0, 10), "Open");
    }
    float X() const { return door->transform()->localPosition().x; }

    Ref<GameObject> door;
    Ref<Animation> animation;
};

TEST_F(AnimationTest, PlaysForwardThenBackwardFromTheEnd) {
    ASSERT_TRUE(animation->Play("Open"));
    EXPECT_TRUE(animation->isPlaying());
    Frame();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Frame(15);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_NEAR((*animation)["Open"]->normalizedTime(), 0.5f, 1e-4f);
    Frame(15);
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    EXPECT_FALSE(animation->IsPlaying("Open"));
    EXPECT_FLOAT_EQ((*animation)["Open"]->time, 0.0f);  // rewound when it stopped

    AnimationState* open = (*animation)["Open"];
    ASSERT_NE(open, nullptr);
    open->speed = -1.0f;
    animation->Play("Open");
    // The state was rewound to 0 when it stopped; with a negative speed, Play starts it from the
    // end instead, or it would have nothing left to play.
    EXPECT_FLOAT_EQ(open->time, open->length());
    Frame();
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    Frame(15);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    Frame(15);
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, ReversingWhilePlayingTurnsBackFromWhereItIs) {
    animation->Play("Open");
    // Thirteen frames are one starting frame and twelve steps: 0.2 s, x = 4. Three frames at speed
    // -2 then take off 0.1 s, which leaves x = 2.
    Frame(13);
    (*animation)["Open"]->speed = -2.0f;
    Frame(3);
    EXPECT_NEAR(X(), 2.0f, 1e-3f);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(AnimationTest, WrapModesAndStop) {
    animation->AddClip(SlideX("spin", 1.0f, 0, 1), "Spin");
    AnimationState* spin = (*animation)["Spin"];
    spin->wrapMode = WrapMode::PingPong;
    animation->Play("Spin");
    EXPECT_FALSE(animation->IsPlaying("Open"));
    Frame();
    // Ninety steps are 1.5 s of a one-second clip: a full second forward and half a second back,
    // so x is 0.5.
    Frame(90);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);  // on its way back
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(spin->time, 0.0f);

    spin->wrapMode = WrapMode::ClampForever;
    animation->Play("Spin");
    // This runs well past the one-second end. ClampForever holds the last pose and still counts as
    // playing, whereas Once stops and rewinds.
    Frame(120);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyAndMissingClipsWarn) {
    auto lamp = GameObject::Create("Lamp");
    auto glow = lamp->AddComponent<Animation>();
    glow->clip = SlideX("glow", 1.0f, 0, 4);
    // Added after the component woke: Play() uses the default clip.
    EXPECT_TRUE(glow->Play());
    // The default clip answers to its own name although AddClip was not called for it.
    EXPECT_TRUE(glow->IsPlaying("glow"));
    EXPECT_EQ(glow->GetClip("glow"), glow->clip);

    // An unknown name makes Play return false and log a warning, and looking it up gives a null
    // state, so callers must check before using the result.
    EXPECT_FALSE(animation->Play("Close"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Close"));
    EXPECT_EQ((*animation)["Close"], nullptr);
}

// This test has no fixture, so it resets the world itself before and after.
TEST(AnimationClipTest, SampleAnimationPosesAHierarchyAtATime) {
    Player::ResetWorld();
    auto root = GameObject::Create("Root");
    auto child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform(), false);
    auto clip = New<AnimationClip>("pose");
    clip->SetCurves("Child", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 2, 2),
                    AnimationCurve::Linear(0, 0, 2, 4), AnimationCurve::Linear(0, 0, 2, 6));
    // Only y and w of the quaternion are animated. Ending at 0.7071068 for both, the sine and
    // cosine of 45 degrees, they give a 90 degree turn about y.
    clip->SetCurve("", AnimatedProperty::LocalRotationY,
                   AnimationCurve::Linear(0, 0, 2, 0.7071068f));
    clip->SetCurve("", AnimatedProperty::LocalRotationW,
                   AnimationCurve::Linear(0, 1, 2, 0.7071068f));
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);

    clip->SampleAnimation(root, 1.0f);
    Vector3 p = child->transform()->localPosition();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    clip->SampleAnimation(root, 5.0f);  // clamps to the end
    EXPECT_NEAR(child->transform()->localPosition().z, 6.0f, 1e-5f);
    EXPECT_NEAR(root->transform()->localEulerAngles().y, 90.0f, 1e-3f);

    // Setting an empty curve removes the binding: three position and two rotation curves become
    // four.
    clip->SetCurve("Child", AnimatedProperty::LocalPositionZ, {});
    EXPECT_EQ(clip->curves().size(), 4u);
    EXPECT_THROW(clip->SampleAnimation(Ref<GameObject>(), 0.0f), NullReferenceException);
    Player::ResetWorld();
}

namespace {
// Counts calls to "Step". Events look the method up by its string name, so it has to be registered
// in Awake before the clip plays.
class Footsteps : public Behaviour {
public:
    int steps = 0;
    void Awake() override {
        DefineMethod("Step", [this] { ++steps; });
    }
};
}  // namespace

TEST_F(AnimationTest, EventsCallNamedMethodsBothWays) {
    auto feet = door->AddComponent<Footsteps>();
    auto clip = SlideX("walk", 0.5f, 0, 1);
    clip->AddEvent({0.1f, "Step", nullptr});
    clip->AddEvent({0.4f, "Step", nullptr});
    int ends = 0;
    // An event may carry a callback instead of a method name. This one captures a local by
    // reference, so the clip must not play after the test returns.
    clip->AddEvent({0.5f, "", [&] { ++ends; }});
    animation->AddClip(clip, "Walk");
    animation->Play("Walk");
    Frame(7);  // 0.1 s
    EXPECT_EQ(feet->steps, 1);
    // The clip ends during these frames. The event placed exactly at its end still fires, once,
    // before playback stops.
    Frame(30);
    EXPECT_EQ(feet->steps, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animation->isPlaying());

    // Backwards from the end: the event at the end fires as it starts.
    (*animation)["Walk"]->speed = -1.0f;
    animation->Play("Walk");
    // One starting frame and thirty steps cover the whole half second backwards, passing 0.4 and
    // 0.1 again, so the step count goes from 2 to 4.
    Frame(31);
    EXPECT_EQ(feet->steps, 4);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}
