/*
 * Runs a small state machine frame by frame and checks the state info, the figure's x and the log.
 * The clips cover separate x ranges, so x tells both which state wrote the pose and how far it has
 * got. A parameter set between frames takes effect on the next frame, which enters the new state
 * at its start; the frames after it add 1/60 s each, scaled by the animator's speed. Several tests
 * replace the controller on the same figure to try other clips, and the last one steps an animator
 * by hand.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

// Idle loops x 0 -> 1 over 1 s; Walk loops x 10 -> 20 over 0.5 s; the bool "Walking"
// switches between them both ways; the trigger "Jump" goes from anywhere to Jump
// (x = 100, 0.25 s, once), which returns to Idle at its end.
class AnimatorTest : public AnimTest {
protected:
    // Builds the controller before the figure, since assigning it puts the animator to work on its
    // states and defaults. Idle is added first and no default is set, which makes it the state the
    // tests start in.
    void SetUp() override {
        AnimTest::SetUp();
        controller = New<AnimatorController>("Figure");
        controller->AddParameter("Walking", AnimatorControllerParameterType::Bool);
        controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
        controller->AddParameter("Mood", AnimatorControllerParameterType::Int);
        controller->AddParameter("Tired", AnimatorControllerParameterType::Float);
        // These state references are used after further AddState calls, so adding a state must not
        // move the ones already there.
        AnimatorState& idle =
            controller->AddState("Idle", SlideX("idle", 1.0f, 0, 1, WrapMode::Loop));
        AnimatorState& walk =
            controller->AddState("Walk", SlideX("walk", 0.5f, 10, 20, WrapMode::Loop));
        AnimatorState& jump = controller->AddState("Jump", SlideX("jump", 0.25f, 100, 100));
        AnimatorState& sulk = controller->AddState("Sulk");
        idle.AddTransition(walk).AddCondition(AnimatorConditionMode::If, 0, "Walking");
        walk.AddTransition(idle).AddCondition(AnimatorConditionMode::IfNot, 0, "Walking");
        AnimatorStateTransition& toJump = controller->AddAnyStateTransition(jump);
        toJump.AddCondition(AnimatorConditionMode::If, 0, "Jump");
        // Any state includes Jump itself. With this off, a trigger set during the jump does not
        // restart it.
        toJump.canTransitionToSelf = false;
        // The exit time is normalized: 1.0 is one full pass of the clip, here 0.25 s. No condition
        // is attached, so time alone ends the jump.
        jump.AddExitTransition(idle, 1.0f);
        // Both conditions belong to one transition and must hold together: Mood equal to 3 and
        // Tired above 0.5.
        idle.AddTransition(sulk)
            .AddCondition(AnimatorConditionMode::Equals, 3, "Mood")
            .AddCondition(AnimatorConditionMode::Greater, 0.5f, "Tired");

        figure = GameObject::Create("Figure");
        animator = figure->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }

    AnimatorStateInfo Info() const { return animator->GetCurrentAnimatorStateInfo(0); }
    float X() const { return figure->transform()->localPosition().x; }

    Ref<AnimatorController> controller;
    Ref<GameObject> figure;
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, FollowsBoolTransitionsAndReportsHashesAndTime) {
    Frame();  // enters the default state, showing its first pose
    EXPECT_TRUE(Info().IsName("Idle"));
    EXPECT_TRUE(Info().IsName("Base Layer.Idle"));
    EXPECT_EQ(Info().shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(Info().nameHash, Animator::StringToHash("Base Layer.Idle"));
    // The plain name hash is that of the full path with the layer, not of the short name.
    EXPECT_EQ(Info().fullPathHash, Info().nameHash);
    EXPECT_FLOAT_EQ(Info().length, 1.0f);
    EXPECT_TRUE(Info().loop);
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.0f);

    Frame(30);
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    Frame(60);  // loops on, unbounded
    // The normalized time keeps counting whole loops, 90/60 = 1.5, while the pose uses only the
    // fraction, so x is 0.5 again.
    EXPECT_NEAR(Info().normalizedTime, 1.5f, 1e-4f);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);

    animator->SetBool("Walking", true);
    EXPECT_TRUE(animator->GetBool("Walking"));
    Frame();
    EXPECT_TRUE(Info().IsName("Walk"));
    EXPECT_FALSE(Info().IsName("Idle"));
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.0f);
    // The switch has no blend: the first frame in Walk already shows its starting pose, x = 10,
    // with nothing of Idle's mixed in.
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    Frame(15);  // a quarter second of a half-second loop
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(X(), 15.0f, 1e-3f);

    // Parameters can be set by hash as well as by name.
    animator->SetBool(Animator::StringToHash("Walking"), false);
    Frame();
    EXPECT_TRUE(Info().IsName("Idle"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(AnimatorTest, NegativeSpeedRunsTimeBelowZero) {
    animator->speed = -1.0f;
    // The last argument is a normalized start time, so 1.0 begins at the end of the clip and
    // leaves a whole pass to run backwards.
    animator->Play("Jump", 0, 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(Info().normalizedTime, 1.0f);
    EXPECT_FLOAT_EQ(Info().speed, -1.0f);
    Frame(6);  // 0.1 s of a 0.25 s clip
    // 0.1 s is 0.4 of the 0.25 s clip, so 1.0 drops to 0.6. The next fifteen frames take off
    // another full length, down to -0.4.
    EXPECT_NEAR(Info().normalizedTime, 0.6f, 1e-4f);
    Frame(15);
    EXPECT_NEAR(Info().normalizedTime, -0.4f, 1e-4f);
    // Backwards play never reaches the exit time, so Jump stays.
    EXPECT_TRUE(Info().IsName("Jump"));

    // A looping state wraps its pose while the time goes on below zero.
    animator->Play("Idle", 0, 0.25f);
    Frame();
    // Thirty frames take 0.5 from the start at 0.25. The time reads -0.25, and the pose wraps to
    // 0.75.
    Frame(30);
    EXPECT_NEAR(Info().normalizedTime, -0.25f, 1e-4f);
    EXPECT_NEAR(X(), 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerFiresOnceAndExitTimeReturns) {
    Frame(10);
    animator->SetTrigger("Jump");
    Frame();
    EXPECT_TRUE(Info().IsName("Jump"));
    EXPECT_NEAR(X(), 100.0f, 1e-4f);
    // Consumed: does not restart Jump, and Jump ends into Idle after 0.25 s.
    Frame(14);
    EXPECT_TRUE(Info().IsName("Jump"));
    // Fourteen steps reach 0.233 s, still inside the clip. The fifteenth reaches 0.25 s exactly,
    // and that same frame enters Idle at time zero.
    Frame();
    EXPECT_TRUE(Info().IsName("Idle"));
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.0f);

    animator->SetTrigger("Jump");
    // A trigger taken back before a frame runs leaves nothing for the transition to consume.
    animator->ResetTrigger("Jump");
    Frame(3);
    EXPECT_TRUE(Info().IsName("Idle"));
}

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
    Frame();
    animator->SetInteger("Mood", 3);
    // Mood alone is met here, so the figure stays in Idle.
    Frame(2);
    EXPECT_TRUE(Info().IsName("Idle"));
    animator->SetFloat("Tired", 0.75f);
    Frame();
    EXPECT_TRUE(Info().IsName("Sulk"));
    // A state without a clip keeps time as if one second long.
    Frame(30);
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayKeepsTheCurrentStateUnlessATimeIsGiven) {
    Frame(31);
    // Without a time, playing the current state is no restart: the clock goes on from 30/60 to
    // 31/60.
    animator->Play("Idle");
    Frame();
    EXPECT_NEAR(Info().normalizedTime, 31.0f / 60.0f, 1e-4f);
    // An explicit time, even zero, does restart the current state.
    animator->Play(Animator::StringToHash("Idle"), -1, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.0f);
    animator->Play("Base Layer.Walk");
    // Play changes the state at once, with no frame needed before the info shows it.
    EXPECT_TRUE(Info().IsName("Walk"));

    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Nowhere"));
    EXPECT_TRUE(Info().IsName("Walk"));
}

TEST_F(AnimatorTest, ChangingTheControllerResetsStateAndParameters) {
    Frame();
    animator->SetBool("Walking", true);
    Frame(5);
    ASSERT_TRUE(Info().IsName("Walk"));

    auto other = New<AnimatorController>("Other");
    other->AddParameter("Walking", AnimatorControllerParameterType::Bool).defaultBool = true;
    other->AddState("Sit");
    // The default is set by hand because Sit was added first and would otherwise be the starting
    // state.
    other->SetDefaultState(other->AddState("Stand"));
    animator->SetRuntimeAnimatorController(other);
    // Assigning a controller enters its default state and loads its parameter defaults
    // immediately, before a frame runs.
    EXPECT_TRUE(Info().IsName("Stand"));
    EXPECT_TRUE(animator->GetBool("Walking"));

    animator->SetRuntimeAnimatorController(controller);
    EXPECT_TRUE(Info().IsName("Idle"));
    // The value set earlier under this controller is not remembered; its default, false, is back.
    EXPECT_FALSE(animator->GetBool("Walking"));
    EXPECT_EQ(animator->runtimeAnimatorController(), controller);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    Frame(13);
    float before = Info().normalizedTime;
    animator->SetEnabled(false);
    Frame(20);
    EXPECT_FLOAT_EQ(Info().normalizedTime, before);
    // An enabled animator on an inactive object stands still too, so both the component and its
    // object must be on.
    figure->SetActive(false);
    animator->SetEnabled(true);
    Frame(20);
    EXPECT_FLOAT_EQ(Info().normalizedTime, before);
    figure->SetActive(true);
    // Time resumes where it stopped: six frames add the full 0.1, with no extra starting frame as
    // there is on entering a state.
    Frame(6);
    EXPECT_NEAR(Info().normalizedTime, before + 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, WrongParametersAreWarningsNotFailures) {
    animator->SetBool("Nope", true);
    EXPECT_TRUE(log.Contains(LogType::Warning, "no parameter 'Nope'"));
    animator->SetFloat("Walking", 1.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "'Walking' is a bool, not a float"));
    // Reading an unknown bool gives false rather than failing.
    EXPECT_FALSE(animator->GetBool("Nope"));
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(AnimatorTest, AnimatesChildrenByPathAndACloneAnimatesItsOwnHierarchy) {
    auto arm = GameObject::Create("Arm");
    arm->transform()->SetParent(figure->transform(), false);
    auto hand = GameObject::Create("Hand");
    hand->transform()->SetParent(arm->transform(), false);

    auto wave = New<AnimationClip>("wave");
    wave->wrapMode = WrapMode::Loop;
    wave->SetCurve("Arm", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 90));
    // The empty third curve leaves the z scale unanimated, so it stays 1 while x and y grow.
    wave->SetCurves("Arm/Hand", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 3),
                    AnimationCurve::Linear(0, 1, 1, 3), {});
    // No object has this path. The binding must be skipped without stopping the curves that do
    // resolve.
    wave->SetCurve("Arm/Missing", AnimatedProperty::LocalPositionY,
                   AnimationCurve::Linear(0, 0, 1, 1));
    auto waving = New<AnimatorController>("Wave");
    waving->AddState("Wave", wave);
    animator->SetRuntimeAnimatorController(waving);

    Frame(31);
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    Vector3 scale = hand->transform()->localScale();
    EXPECT_NEAR(scale.x, 2.0f, 1e-4f);
    EXPECT_NEAR(scale.y, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);

    auto copy = Instantiate(figure);
    Transform* copyArm = copy->transform()->Find("Arm").get();
    ASSERT_NE(copyArm, nullptr);
    // Clearing the copy's angle proves that the later value is written by the copy's own animator
    // and not left over from cloning.
    copyArm->SetLocalEulerAngles(Vector3(0, 0, 0));
    // Both clocks stood at 30/60 when the copy was made. Six more frames give 36/60 of 90 degrees,
    // which is 54.
    Frame(6);
    // Each animator drives the arm of its own hierarchy, from the same state time.
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 54.0f, 1e-3f);
    EXPECT_NEAR(copyArm->localEulerAngles().z, 54.0f, 1e-3f);
    EXPECT_TRUE(copy->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(AnimatorTest, ActiveCurveTogglesAChild) {
    auto light = GameObject::Create("Light");
    light->transform()->SetParent(figure->transform(), false);
    auto blink = New<AnimationClip>("blink");
    blink->wrapMode = WrapMode::Loop;
    // The last key repeats the off value to stretch the clip to one second; without it the loop
    // would end at 0.5 and the off half would have no length.
    blink->SetCurve("Light", AnimatedProperty::Active,
                    AnimationCurve::Steps({{0, 1}, {0.5f, 0}, {1, 0}}));
    auto blinking = New<AnimatorController>("Blink");
    blinking->AddState("Blink", blink);
    animator->SetRuntimeAnimatorController(blinking);

    Frame();
    EXPECT_TRUE(light->activeSelf());
    Frame(30);
    EXPECT_FALSE(light->activeSelf());
    // At 60/60 the loop returns to time 0. The animator sits on the parent, so it still runs and
    // can switch the inactive child back on.
    Frame(30);
    EXPECT_TRUE(light->activeSelf());
}

TEST_F(AnimatorTest, EventsFireOncePerPassThroughTheirTime) {
    int calls = 0;
    auto clip = SlideX("tick", 1.0f, 0, 1, WrapMode::Loop);
    clip->AddEvent({0.5f, "", [&] { ++calls; }});
    auto ticking = New<AnimatorController>("Tick");
    ticking->AddState("Tick", clip);
    animator->SetRuntimeAnimatorController(ticking);

    Frame(30);  // time 29/60: not yet
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    // These frames go from 30/60 to 89/60, through the loop's wrap but just short of 1.5, where
    // the event is due again.
    Frame(59);
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(AnimatorTest, ManualUpdateStepsAnAnimatorOutsideTheFrameLoop) {
    auto loose = GameObject::Create("Loose");
    auto manual = loose->AddComponent<Animator>();
    manual->SetRuntimeAnimatorController(controller);
    // Disabled, it is left alone by the frame loop, so only the explicit calls move its time.
    manual->SetEnabled(false);
    // The zero step enters the default state, as a first frame would; the next call then advances
    // by its full 0.25 s.
    manual->Update(0.0f);
    manual->Update(0.25f);
    EXPECT_NEAR(manual->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-6f);
    EXPECT_NEAR(loose->transform()->localPosition().x, 0.25f, 1e-5f);
}
