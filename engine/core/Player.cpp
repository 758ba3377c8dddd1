/*
 * Drives the engine one frame at a time by calling the world's queues and the registered systems
 * in a fixed sequence. Systems sit in one list sorted by order, and a phase runs the entries that
 * carry its tag. The state is one process-wide record that outlives ResetWorld, which empties
 * parts of it. Quit does its work once, until a reset clears the flag.
 */
#include "engine/core/Player.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemInstall.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct System {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> run;
};

struct PlayerState {
    std::vector<System> systems;
    int nextId = 1;
    bool inFrame = false;
    bool quit = false;
    std::atomic<int> exceptions{0};
    int sinkId = 0;
};

// Built on first use and never deleted, since the log sink keeps a raw pointer to it. The sink is
// added once, so an exception is not counted twice.
PlayerState& State() {
    static PlayerState* state = [] {
        auto* s = new PlayerState();
        s->sinkId = Debug::AddSink([s](LogType type, const std::string&) {
            if (type == LogType::Exception) {
                s->exceptions.fetch_add(1);
            }
        });
        return s;
    }();
    return *state;
}

void RunPhase(FramePhase phase) {
    // Copy: a system may add or remove systems.
    std::vector<System> systems;
    for (const System& system : State().systems) {
        if (system.phase == phase) {
            systems.push_back(system);
        }
    }
    // Exceptions are caught per system, so the rest of the phase still runs. A system removed
    // during the phase still has its turn from the copy; an added one waits for the phase's next
    // run.
    for (const System& system : systems) {
        try {
            system.run();
        } catch (const std::exception& error) {
            Debug::LogException(error.what(), "engine system");
        } catch (...) {
            Debug::LogException("unknown exception", "engine system");
        }
    }
}

}  // namespace

int Player::AddSystem(FramePhase phase, std::function<void()> system, int order) {
    PlayerState& state = State();
    int id = state.nextId++;
    state.systems.push_back({id, phase, order, std::move(system)});
    // Stable, so equal orders keep the sequence they were added in: orders 0, 0, -1 run as -1,
    // first 0, second 0.
    std::stable_sort(state.systems.begin(), state.systems.end(),
                     [](const System& a, const System& b) { return a.order < b.order; });
    return id;
}

// Ids are not reused, even after ResetWorld, so an old id cannot remove a newer system.
void Player::RemoveSystem(int id) {
    std::erase_if(State().systems, [id](const System& s) { return s.id == id; });
}

bool Player::inFrame() {
    return State().inFrame;
}
int Player::exceptionsLogged() {
    return State().exceptions.load();
}

void Player::Step(float deltaSeconds) {
    PlayerState& state = State();
    World& world = World::Get();
    state.inFrame = true;
    Time::BeginFrame(deltaSeconds);
    world.SetFrame(Time::frameCount());

    RunPhase(FramePhase::Input);
    world.objects().WakePending();
    world.behaviours().RunStarts();

    // Fixed steps catch the fixed clock up with game time (both in double: a float clock
    // drifts from the game time after a few hours).
    int guard = 0;
    // With a 0.02 step, the fixed clock at 0 and game time 0.05, two steps run and 0.01 carries
    // over. The 1e-6 absorbs rounding when a step lands right on game time. At most 50 steps run
    // per frame; the remainder waits for later frames.
    while (Time::fixedTimeAsDouble() + Time::fixedDeltaTime() <= Time::timeAsDouble() + 1e-6 &&
           guard++ < 50) {
        Time::BeginFixedStep();
        world.behaviours().RunFixedUpdate();
        RunPhase(FramePhase::Physics);
        world.routines().ResumeFixed();
        Time::EndFixedStep();
    }

    world.behaviours().RunUpdate();
    world.routines().ResumeAfterUpdate();
    world.invokes().Run();
    RunPhase(FramePhase::AfterUpdate);
    world.behaviours().RunLateUpdate();
    // What this frame destroyed is not drawn.
    world.destruction().Flush();
    RunPhase(FramePhase::Render);
    world.routines().ResumeEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    world.destruction().Flush();
    SceneManager::PerformPendingLoad();
    RunPhase(FramePhase::Flush);
    state.inFrame = false;
}

void Player::Run(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) {
        Step(deltaSeconds);
    }
}

void Player::Quit() {
    PlayerState& state = State();
    if (state.quit) {
        return;
    }
    // Set before the callbacks, so a Quit called from one of them returns at once.
    state.quit = true;
    World::Get().objects().ForEach([](GameObject* object) {
        for (auto& behaviour : object->GetComponents<Behaviour>()) {
            // An earlier callback may have destroyed it.
            if (behaviour) {
                World::SafeCall(*behaviour, [&] { behaviour->OnApplicationQuit(); });
            }
        }
    });
    RunPhase(FramePhase::Flush);
    RunPhase(FramePhase::Shutdown);
}

void Player::ResetWorld() {
    // Cancelled first, so a load asked for in the old world does not run in the new one.
    SceneManager::CancelPendingLoad();
    World::Get().Reset();
    Time::Reset();
    // A fresh world: no systems (libraries join again at their next Install), no count of
    // the last world's exceptions.
    PlayerState& state = State();
    state.systems.clear();
    state.exceptions.store(0);
    state.quit = false;
    SystemInstall::NewWorld();
}

}  // namespace engine
