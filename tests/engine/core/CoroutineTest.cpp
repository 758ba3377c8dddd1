/*
 * Checks when coroutines resume and what ends them. Runner's routines leave marks as they go,
 * frame numbers in a trace or a count of ticks, and the tests compare these after a known number
 * of frames. A routine's first step runs inside StartCoroutine, so each expected count includes
 * one step taken before any Frame call. Several tests also check that the world's routine count
 * falls back to zero.
 */
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> trace;

    Coroutine Waits() {
        trace.push_back("start@" + std::to_string(Time::frameCount()));
        co_yield nullptr;
        trace.push_back("next@" + std::to_string(Time::frameCount()));
        co_yield WaitForSeconds(0.1f);
        trace.push_back("seconds@" + std::to_string(Time::frameCount()));
        // Yielding a routine runs it nested: this one goes on only when Inner has finished, in the
        // same frame as Inner's last step.
        co_yield Inner();
        trace.push_back("after-inner@" + std::to_string(Time::frameCount()));
        co_yield WaitForEndOfFrame();
        trace.push_back("end-of-frame@" + std::to_string(Time::frameCount()));
    }

    Coroutine Inner() {
        trace.push_back("inner@" + std::to_string(Time::frameCount()));
        co_yield nullptr;
        trace.push_back("inner-done@" + std::to_string(Time::frameCount()));
    }

    Coroutine Forever() {
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    }

    Coroutine Fails() {
        // The yield lets StartCoroutine return normally; the throw then comes from a later frame,
        // inside the engine's own update.
        co_yield nullptr;
        throw std::runtime_error("routine failed");
    }

    int ticks = 0;
};

}  // namespace

TEST_F(CoreTest, RoutineWaitsFollowTheFixedStep) {
    auto runner = GameObject::Create("Runner")->AddComponent<Runner>();
    Frame();  // frame 1
    runner->StartCoroutine(runner->Waits());
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"start@1"}))
        << "first step runs inside StartCoroutine";
    Frame(10);
    // next frame; 0.1 s at 60 fps is 6 frames after frame 2; the inner routine's first
    // step runs at once, its second a frame later; end of frame in that same frame.
    EXPECT_EQ(runner->trace,
              (std::vector<std::string>{"start@1", "next@2", "seconds@8", "inner@8", "inner-done@9",
                                        "after-inner@9", "end-of-frame@9"}));
    // Finished routines are removed, the nested one included.
    EXPECT_EQ(World::Get().routines().count(), 0u);
}

TEST_F(CoreTest, RoutinesStopByHandleNameAndWithTheirObject) {
    auto runner = GameObject::Create("Runner")->AddComponent<Runner>();
    CoroutineHandle handle = runner->StartCoroutine(runner->Forever());
    Frame(3);
    // One tick inside StartCoroutine and one in each of the three frames.
    EXPECT_EQ(runner->ticks, 4);
    runner->StopCoroutine(handle);
    Frame(3);
    EXPECT_EQ(runner->ticks, 4);

    // Starting by name calls this function to make the routine. It holds a plain pointer, so it
    // may run only while runner is alive.
    runner->DefineRoutine("Forever", [r = runner.get()] { return r->Forever(); });
    runner->StartCoroutine("Forever");
    Frame();
    runner->StopCoroutine("Forever");
    Frame(2);
    // 4 ticks before, one at the start by name and one in the single frame before the stop.
    EXPECT_EQ(runner->ticks, 6);

    runner->StartCoroutine(runner->Forever());
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    Frame(2);
    // Only the first step ran, 6 + 1; activating the object again does not bring the routine back.
    EXPECT_EQ(runner->ticks, 7) << "deactivating the object ends its routines";

    runner->StartCoroutine(runner->Forever());
    Destroy(runner);
    Frame(3);
    EXPECT_EQ(World::Get().routines().count(), 0u);
}

TEST_F(CoreTest, DisablingABehaviourKeepsItsRoutinesRunning) {
    auto runner = GameObject::Create("Runner")->AddComponent<Runner>();
    runner->StartCoroutine(runner->Forever());
    runner->SetEnabled(false);
    Frame(2);
    // 1 + 2 ticks: unlike deactivating the object, disabling the behaviour does not stop its
    // routines.
    EXPECT_EQ(runner->ticks, 3);
}

TEST_F(CoreTest, AFailingRoutineIsLoggedAndEnds) {
    auto runner = GameObject::Create("Runner")->AddComponent<Runner>();
    runner->StartCoroutine(runner->Fails());
    // The first frame resumes the routine into the throw; the frames after it show that the world
    // keeps running.
    Frame(3);
    EXPECT_TRUE(log.Contains(LogType::Exception, "routine failed"));
    // The log also names the object the routine ran on.
    EXPECT_TRUE(log.Contains(LogType::Exception, "Runner"));
    EXPECT_EQ(World::Get().routines().count(), 0u);
}

TEST_F(CoreTest, WaitUntilAndWaitingOnAnotherRoutine) {
    struct Waiter : Behaviour {
        bool flag = false;
        std::vector<int> frames;
        Coroutine Child() {
            co_yield WaitUntil([this] { return flag; });
            frames.push_back(Time::frameCount());
        }
        Coroutine Parent() {
            // Waits on the handle of a routine started separately, where Runner::Waits yields the
            // routine itself.
            co_yield StartCoroutine(Child());
            frames.push_back(Time::frameCount());
        }
    };
    auto waiter = GameObject::Create("W")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Parent());
    Frame(3);
    EXPECT_TRUE(waiter->frames.empty());
    waiter->flag = true;
    Frame(2);
    ASSERT_EQ(waiter->frames.size(), 2u);
    // Three frames pass with the flag down, so the child resumes in frame 4, the first after it is
    // set. The parent may follow in that frame or later.
    EXPECT_EQ(waiter->frames[0], 4);
    EXPECT_GE(waiter->frames[1], 4);
}

TEST_F(CoreTest, WaitForFixedUpdateResumesAfterAFixedStep) {
    struct Physics : Behaviour {
        int fixedSteps = 0;
        std::vector<int> seen;
        void FixedUpdate() override { ++fixedSteps; }
        Coroutine Watch() {
            for (int i = 0; i < 3; ++i) {
                co_yield WaitForFixedUpdate();
                seen.push_back(fixedSteps);
            }
        }
    };
    auto physics = GameObject::Create("P")->AddComponent<Physics>();
    physics->StartCoroutine(physics->Watch());
    // The frame step equals the fixture's fixed step of 0.02 s, so each frame has one fixed step.
    // The routine resumes after FixedUpdate has counted it, hence 1 first and not 0.
    Player::Run(3, 0.02f);
    EXPECT_EQ(physics->seen, (std::vector<int>{1, 2, 3}));
}
