/*
 * Builds sequences of tweens, intervals and callbacks and steps them at 60 frames a second, so a
 * time of t seconds falls on frame 60t. Append adds at the end of the timeline, Join shares the
 * start of the last appended item, InsertCallback uses an absolute time and Prepend shifts what is
 * already there. Many tests keep a frame counter that callbacks capture by reference, which lets
 * them check when a callback ran as well as how often. The later tests cover lost targets, misuse,
 * ending a sequence early and nesting.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

class SequenceTest : public BoxTweenTest {};

TEST_F(SequenceTest, JoinedMoveAndScaleThenCallbackFiresOnceOnTheRightFrame) {
    int calls = 0;
    int callFrame = -1;
    int completeFrame = -1;
    int frame = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Tweens::Move(At(), Vector3(3, 0, 0), 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(At(), 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] {
            ++calls;
            callFrame = frame;
        })
        .OnComplete([&] { completeFrame = frame; });
    // The joined scale runs alongside the move and the callback takes no time, so the length is
    // 0.5 and not 1.
    EXPECT_FLOAT_EQ(sequence.duration(), 0.5f);
    // Tweens inside a sequence are not counted separately; the sequence counts as one.
    EXPECT_EQ(Tweens::activeCount(), 1);

    // The counter starts at 1 so that a callback records the number of the step it runs in: 0.5
    // seconds is frame 30.
    for (frame = 1; frame <= 15; ++frame) {
        Frame();
    }
    EXPECT_NEAR(At()->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(At()->localScale().y, 1.5f, 1e-4f);
    EXPECT_EQ(calls, 0);
    // Carries on from 16 well past the end, so that a callback firing a second time would show up
    // in the count.
    for (; frame <= 60; ++frame) {
        Frame();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callFrame, 30);
    EXPECT_EQ(completeFrame, 30);
    EXPECT_FLOAT_EQ(At()->position().x, 3.0f);
    EXPECT_FLOAT_EQ(At()->localScale().x, 2.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AppendedTweensChainFromWhereTheLastLeftOff) {
    Sequence sequence = Sequence::Create();
    sequence.Append(Tweens::Move(At(), Vector3(1, 0, 0), 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .Append(Tweens::Move(At(), Vector3(1, 2, 0), 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(sequence.duration(), 1.0f);
    Frame(30);
    // Frame 30 is the end of the interval, which holds the box where the first move left it.
    EXPECT_EQ(At()->position(), Vector3(1, 0, 0));
    Frame(15);
    // Frame 45 is halfway through the second move. It reads its start when it begins, so x stays
    // at 1 and y goes from 0 to 2; a start read at creation would have pulled x back to 0.
    EXPECT_NEAR(At()->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(At()->position().x, 1.0f, 1e-5f);
}

TEST_F(SequenceTest, InsertedCallbacksAndPrependKeepTheirTimes) {
    std::vector<int> fired;
    int frame = 0;
    Sequence sequence = Sequence::Create();
    // The callbacks are added with the later one first, yet they fire in time order. After the
    // shift of 0.5 they sit at 0.75 and 0.5 seconds, which are frames 45 and 30.
    sequence.Append(Tweens::Scale(At(), 2.0f, 0.5f))
        .InsertCallback(0.25f, [&] { fired.push_back(frame); })
        .InsertCallback(0.0f, [&] { fired.push_back(frame); })
        .Prepend(Tweens::Move(At(), Vector3(0, 1, 0), 0.5f));
    // The prepended move pushed everything half a second later.
    EXPECT_FLOAT_EQ(sequence.duration(), 1.0f);
    for (frame = 1; frame <= 60; ++frame) {
        Frame();
    }
    EXPECT_EQ(fired, (std::vector<int>{30, 45}));
}

TEST_F(SequenceTest, YoyoSequencePlaysBackAndCallbacksFireEachPass) {
    int calls = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Tweens::Move(At(), Vector3(2, 0, 0), 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { ++calls; })
        .SetLoops(2, LoopType::Yoyo);
    Frame(30);
    EXPECT_FLOAT_EQ(At()->position().x, 2.0f);
    EXPECT_EQ(calls, 1);
    // The way back starts at 0.5 seconds and crosses the callback's time of 0.25 at 0.75 seconds,
    // frame 45, so it fires again there.
    Frame(15);
    EXPECT_NEAR(At()->position().x, 1.0f, 1e-4f);
    EXPECT_EQ(calls, 2);
    Frame(15);
    EXPECT_FLOAT_EQ(At()->position().x, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindTheTweens) {
    int completions = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Tweens::Move(At(), Vector3(4, 0, 0), 0.5f).SetEase(Ease::Linear))
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    // Frame 45 is 0.75 seconds, halfway through the second loop: x was put back to 0 and has
    // reached 2 of 4.
    Frame(45);
    EXPECT_NEAR(At()->position().x, 2.0f, 1e-4f);
    Frame(45);
    EXPECT_FLOAT_EQ(At()->position().x, 4.0f);
    // Completion belongs to the sequence as a whole, so three loops report it once.
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, TweensInsideDieWithTheirTargetAndTheRestPlays) {
    auto other = GameObject::Create("Other");
    bool called = false;
    Sequence sequence = Sequence::Create();
    sequence.Append(Tweens::Move(At(), Vector3(1, 0, 0), 0.5f))
        .Join(Tweens::Move(other->transform(), Vector3(1, 0, 0), 0.5f))
        .AppendCallback([&] { called = true; });
    Frame(5);
    // The first move loses its target after 5 frames. The joined move and the callback behind it
    // keep their times, and 35 frames in total pass the half second they need.
    Destroy(box);
    Frame(30);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 1.0f);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(SequenceTest, MisuseIsLoggedNotFatal) {
    Tween loose = Tweens::Move(At(), Vector3(1, 0, 0), 0.5f);
    Sequence first = Sequence::Create();
    Sequence second = Sequence::Create();
    // The first append takes ownership of the tween, so the second sequence is refused it.
    first.Append(loose);
    second.Append(loose);
    EXPECT_TRUE(log.Contains(LogType::Error, "already in a sequence"));
    // An endless tween has no end time after which the next item could be placed.
    Tween forever = Tweens::Scale(At(), 2.0f, 0.5f).SetLoops(-1);
    second.Append(forever);
    EXPECT_TRUE(log.Contains(LogType::Error, "loops forever"));
    // One step starts the first sequence, and from then on its timeline can't be extended.
    Frame();
    first.Append(Tweens::Scale(At(), 1.0f, 0.1f));
    EXPECT_TRUE(log.Contains(LogType::Error, "already started"));
    Sequence third = Sequence::Create();
    // A default-made handle refers to no tween. The sequence stays empty, so the next step ends it
    // and the append after that finds it inactive.
    third.Join(Tween());
    EXPECT_TRUE(log.Contains(LogType::Error, "the tween is not active"));
    Frame();
    third.AppendInterval(1.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "the sequence is not active"));
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweens) {
    Tween inside = Tweens::Move(At(), Vector3(1, 0, 0), 0.5f);
    Sequence sequence = Sequence::Create();
    sequence.Append(inside).AppendCallback([] { FAIL() << "killed sequences call nothing"; });
    Frame(3);
    sequence.Kill();
    EXPECT_FALSE(inside.IsActive());
    Frame(60);
    EXPECT_EQ(Tweens::activeCount(), 0);

    int calls = 0;
    Sequence completed = Sequence::Create();
    completed.Append(Tweens::Move(At(), Vector3(5, 0, 0), 0.5f)).AppendCallback([&] { ++calls; });
    // Completing jumps to the end and still runs the callback on the way, whereas Kill above runs
    // none.
    completed.Complete();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(At()->position().x, 5.0f);
}

TEST_F(SequenceTest, ACallbackMayEndItsOwnSequence) {
    int after = 0;
    Sequence sequence = Sequence::Create();
    std::string note = "captured state the callback reads after ending the sequence";
    sequence.Append(Tweens::Move(At(), Vector3(1, 0, 0), 0.25f))
        .AppendCallback([&sequence, note] {
            sequence.Complete();
            EXPECT_FALSE(note.empty());
        })
        .AppendCallback([&] { ++after; })
        .AppendInterval(1.0f);
    Frame(20);
    EXPECT_FALSE(sequence.IsActive());
    // Completing plays the rest of the timeline at once, so the later callback ran too.
    EXPECT_EQ(after, 1);
    // The second run of frames proves that the later callback isn't played again once the sequence
    // is over.
    Frame(60);
    EXPECT_EQ(after, 1);

    Sequence killed = Sequence::Create();
    // Both callbacks sit at time zero, so the kill has to stop the second one within the same
    // step; the count stays at 1.
    killed.AppendCallback([&killed] { killed.Kill(); }).AppendCallback([&] { ++after; });
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(SequenceTest, SequencesNestAndRestartLoopsRepeatTheirCallbacks) {
    std::vector<int> fired;
    int frame = 0;
    Sequence inner = Sequence::Create();
    inner.Append(Tweens::LocalMove(At(), Vector3(0, 0, 2), 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { fired.push_back(frame); });
    Sequence outer = Sequence::Create();
    // Each outer loop is 0.25 seconds of waiting and then the inner move, so the inner part plays
    // from 0.25 to 0.5 and again from 0.75 to 1.0. Its callback therefore falls on frames 30 and
    // 60.
    outer.AppendInterval(0.25f).Append(inner).SetLoops(2);
    EXPECT_FLOAT_EQ(outer.duration(), 0.5f);
    for (frame = 1; frame <= 40; ++frame) {
        Frame();
        if (frame == 21) {
            // Frame 21 is 0.35 seconds, 0.1 into a move of 0.25, which makes 0.4 of the distance
            // 2.
            EXPECT_NEAR(At()->localPosition().z, 0.8f, 1e-4f);
        }
        if (frame == 37) {
            // The second loop put the move back to its start.
            EXPECT_FLOAT_EQ(At()->localPosition().z, 0.0f);
        }
    }
    for (; frame <= 70; ++frame) {
        Frame();
    }
    EXPECT_EQ(fired, (std::vector<int>{30, 60}));
    EXPECT_FLOAT_EQ(At()->localPosition().z, 2.0f);
}
