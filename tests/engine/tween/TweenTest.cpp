/*
 * Exercises single tweens from creation to their end: callback order, easing, delay, loops,
 * pausing, time scale, killing and lost targets. A tween is handled through a Tween handle that
 * may outlive it, so the tests check IsActive on the handle and activeCount on the system side by
 * side. Time passes through Frame, one sixtieth of a second per step, and expected values follow
 * from frame counts. Tests that tween a local variable capture it by reference, so such a tween
 * must not be stepped after the variable is gone.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

class TransformTweenTest : public BoxTweenTest {};

TEST_F(TransformTweenTest, MoveEndsOnTheFrameItsDurationEndsAndCallsBackInOrder) {
    std::vector<std::string> calls;
    int updates = 0;
    Tween move = Tweens::Move(At(), Vector3(6, 0, 0), 0.5f)
                     .SetEase(Ease::Linear)
                     .OnStart([&] { calls.push_back("start"); })
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { calls.push_back("complete"); });
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(Tweens::activeCount(), 1);
    Frame(15);
    EXPECT_NEAR(At()->position().x, 3.0f, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    // Frame 29 is one step short of 0.5 seconds, so the tween still plays; the next step ends it.
    Frame(14);
    EXPECT_TRUE(move.IsPlaying());
    Frame();
    EXPECT_FLOAT_EQ(At()->position().x, 6.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    // The last step counts as an update too, so the number is 30 and not 29.
    EXPECT_EQ(updates, 30);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
    // A stale handle does nothing.
    move.Kill();
    // Neither setter revives the finished tween, and the new callback isn't run late.
    move.SetEase(Ease::InQuad).OnComplete([&] { calls.push_back("again"); });
    Frame();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TransformTweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
    auto child = GameObject::Create("Child");
    child->transform()->SetParent(At(), false);
    // Moving the parent separates local from world space: the local move changes y alone and the
    // child's world x stays at 100.
    At()->SetPosition(Vector3(100, 0, 0));
    Tweens::LocalMove(child->transform(), Vector3(0, 4, 0), 1.0f);
    Frame(30);
    EXPECT_NEAR(child->transform()->localPosition().y, 3.0f, 1e-3f);  // OutQuad(0.5) = 0.75
    EXPECT_NEAR(child->transform()->position().x, 100.0f, 1e-4f);

    // Set before the next tween is made. With linear easing the scale from 1 to 3 is at 2 halfway,
    // where OutQuad would give 2.5.
    Tweens::defaultEase = Ease::Linear;
    Tweens::Scale(At(), 3.0f, 1.0f);
    Frame(30);
    EXPECT_NEAR(At()->localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(At()->localScale().z, 2.0f, 1e-3f);
}

TEST_F(TransformTweenTest, DelayWaitsAndStartValueIsReadWhenItStarts) {
    Tween move = Tweens::Move(At(), Vector3(0, 10, 0), 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frame(15);
    At()->SetPosition(Vector3(0, 5, 0));  // moved by something else during the delay
    Frame(15);
    // Frame 30 is where the delay ends, so nothing has moved yet and the outside change is still
    // in place.
    EXPECT_FLOAT_EQ(At()->position().y, 5.0f);
    Frame(15);
    // Halfway from 5 to 10 is 7.5; a start value read at creation would have given 5.
    EXPECT_NEAR(At()->position().y, 7.5f, 1e-3f);
    EXPECT_TRUE(move.IsActive());
}

struct LoopCase {
    const char* name;
    LoopType type;
    int frames;  // of 1/60 s into a 0.5 s tween from 0 to 1, Linear, 3 loops
    float expected;
};

TEST_F(TransformTweenTest, LoopsRestartYoyoAndIncrement) {
    // Each loop is 30 frames, so 45 frames are one and a half loops. Restart then gives 0.5 again,
    // Yoyo is at 0.5 coming down, and Incremental adds the finished loop to get 1.5. After three
    // loops Incremental has summed up to 3.
    const LoopCase cases[] = {
        {"restart mid second loop", LoopType::Restart, 45, 0.5f},
        {"restart end", LoopType::Restart, 90, 1.0f},
        {"yoyo top", LoopType::Yoyo, 30, 1.0f},
        {"yoyo on its way back", LoopType::Yoyo, 45, 0.5f},
        {"yoyo bottom", LoopType::Yoyo, 60, 0.0f},
        {"yoyo ends at the top after an odd count", LoopType::Yoyo, 90, 1.0f},
        {"incremental second loop", LoopType::Incremental, 45, 1.5f},
        {"incremental end", LoopType::Incremental, 90, 3.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        Tween tween =
            Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                .SetEase(Ease::Linear)
                .SetLoops(3, c.type);
        Frame(c.frames);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        // The shortest case has run 30 frames, and 60 more bring it to the 90 that three loops
        // take.
        Frame(60);
        EXPECT_FALSE(tween.IsActive());
        // The setter refers to this pass's local value, so no tween may be left when the scope
        // ends.
        Tweens::KillAll();
    }
}

TEST_F(TransformTweenTest, InfiniteLoopsRunUntilKilled) {
    float value = 0.0f;
    Tween tween = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
                      .SetLoops(-1, LoopType::Yoyo);
    // Ten seconds are a hundred passes of 0.1 seconds, and the tween must still be alive.
    Frame(600);
    EXPECT_TRUE(tween.IsActive());
    // Complete has to end the tween even though an endless loop has no last pass.
    tween.Complete();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TransformTweenTest, DiesSilentlyWithItsTarget) {
    bool completed = false;
    Tween move = Tweens::Move(At(), Vector3(5, 5, 5), 1.0f).OnComplete([&] { completed = true; });
    Tween scale = Tweens::Scale(At(), 2.0f, 1.0f);
    Frame(10);
    Destroy(box);
    Frame(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    // Losing the target is not a completion, so the callback stays silent.
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::activeCount(), 0);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
    EXPECT_EQ(Player::exceptionsLogged(), 0);
}

TEST_F(TransformTweenTest, PunchScaleSwingsAndReturnsToTheStart) {
    At()->SetLocalScale(Vector3(2, 2, 2));
    Tween punch = Tweens::PunchScale(At(), Vector3(1, 0.5f, 0), 0.5f, 4, 0.5f);
    float largest = 0.0f;
    float smallest = 10.0f;
    // Stops one frame short of the 30 that 0.5 seconds take, so the extremes come from the
    // swinging part alone. The z strength is 0, which must leave that axis untouched throughout.
    for (int i = 0; i < 29; ++i) {
        Frame();
        largest = std::max(largest, At()->localScale().x);
        smallest = std::min(smallest, At()->localScale().x);
        EXPECT_FLOAT_EQ(At()->localScale().z, 2.0f);
    }
    EXPECT_GT(largest, 2.6f);  // the first swing goes most of the way
    EXPECT_LT(largest, 3.0f);
    EXPECT_LT(smallest, 1.8f);  // swings back at half the strength
    EXPECT_GT(smallest, 1.5f);
    Frame();
    // Compared exactly: the punch has to put back the scale of 2 it started from, without drift.
    EXPECT_EQ(At()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TransformTweenTest, KillWithCompleteJumpsToTheEnd) {
    int completions = 0;
    Tween move = Tweens::Move(At(), Vector3(0, 0, 9), 2.0f).OnComplete([&] { ++completions; });
    Frame(3);
    move.Kill(true);
    EXPECT_FLOAT_EQ(At()->position().z, 9.0f);
    EXPECT_EQ(completions, 1);
    // The tween is already gone, so a second kill with completion must not report it again.
    move.Kill(true);
    EXPECT_EQ(completions, 1);

    Tween other = Tweens::Move(At(), Vector3(0, 0, 0), 2.0f).OnComplete([&] { ++completions; });
    Frame(3);
    other.Kill();
    EXPECT_EQ(completions, 1);
    // Three of 120 frames are 0.025 of the way, which OutQuad turns into about 0.049. The box has
    // moved from 9 to about 8.56, and a plain kill leaves it there.
    EXPECT_GT(At()->position().z, 8.0f);
}

TEST_F(TransformTweenTest, PauseHoldsAndPlayGoesOn) {
    Tween move = Tweens::Move(At(), Vector3(1, 0, 0), 1.0f).SetEase(Ease::Linear);
    Frame(6);
    move.Pause();
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_TRUE(move.IsActive());
    Frame(30);
    // Six frames of a one-second move give 0.1, and the 30 paused frames add nothing.
    EXPECT_NEAR(At()->position().x, 0.1f, 1e-4f);
    move.Play();
    Frame(6);
    // Play resumes from the held progress, so six more frames make 0.2 without catching up on the
    // pause.
    EXPECT_NEAR(At()->position().x, 0.2f, 1e-4f);
}

TEST_F(TransformTweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    // Scaled time stands still from here on; the fixture's TearDown puts the scale back to 1.
    Time::SetTimeScale(0.0f);
    Tween scaled = Tweens::Move(At(), Vector3(1, 0, 0), 0.5f);
    float value = 0.0f;
    Tween unscaled =
        Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
            .SetUpdate(true);
    Frame(30);
    EXPECT_FLOAT_EQ(At()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(unscaled.IsActive());
}

TEST_F(TransformTweenTest, KillAllByTargetReachesComponentsAndSequences) {
    auto other = GameObject::Create("Other");
    Tweens::Move(At(), Vector3(1, 1, 1), 1.0f);
    Tweens::Scale(At(), 2.0f, 1.0f);
    Tween untouched = Tweens::Move(other->transform(), Vector3(1, 1, 1), 1.0f);
    Sequence sequence = Sequence::Create();
    Tween inside = Tweens::Scale(At(), 0.5f, 1.0f);
    sequence.Append(Tweens::Scale(other->transform(), 3.0f, 1.0f)).Join(inside);
    EXPECT_TRUE(Tweens::IsTweening(At()));
    // Four are the three loose tweens and the sequence; the two tweens inside it aren't counted.
    EXPECT_EQ(Tweens::activeCount(), 4);

    // Three are the move, the scale and the joined tween inside the sequence, so killing by target
    // looks into sequences even though activeCount doesn't.
    EXPECT_EQ(Tweens::KillAll(box), 3);  // the object stands for its transform
    EXPECT_FALSE(Tweens::IsTweening(At()));
    EXPECT_FALSE(inside.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    // The sequence outlives the joined tween because its other tween targets a different object.
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_EQ(Tweens::activeCount(), 2);
    // A null target matches nothing and must not be taken as a request to kill everything.
    EXPECT_EQ(Tweens::KillAll(Ref<Object>()), 0);
}

TEST_F(TransformTweenTest, DelayedCallAndWaitForCompletion) {
    int calls = 0;
    Tween call = Tweens::DelayedCall(0.25f, [&] { ++calls; });
    auto wait = call.WaitForCompletion();
    // A quarter of a second is 15 frames, so after 14 the call is still pending and the wait
    // object holds.
    Frame(14);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(wait->keepWaiting());
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(wait->keepWaiting());
}

TEST_F(TransformTweenTest, ExceptionInACallbackIsLoggedAndPlayGoesOn) {
    // The callback throws on each update. The exception is logged with the target's name, and the
    // tween must still write its value and finish after its 6 frames.
    Tween move = Tweens::Move(At(), Vector3(1, 0, 0), 0.1f).OnUpdate([] {
        throw std::runtime_error("update broke");
    });
    Frame(6);
    EXPECT_TRUE(log.Contains(LogType::Exception, "tween callback on 'Box': update broke"));
    EXPECT_FLOAT_EQ(At()->position().x, 1.0f);
    EXPECT_FALSE(move.IsActive());
}
