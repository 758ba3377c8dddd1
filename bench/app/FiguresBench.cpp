// The figures' share of the editor's frame: 50 walking and collecting figures on a
// 1,000-piece board, against the same board without them. The figures live in yards where
// nothing takes them, so all 50 walk to the end (the bench fails otherwise). The time is the main
// thread's CPU time per frame with the render phase taken out (the headless frame still culls and
// submits), so the difference is the figures' own CPU time per frame. And the weather's
// per-frame work: the rain boxes falling (snow boxes have none).
#include <benchmark/benchmark.h>

#include <ctime>
#include <limits>
#include <vector>

#include "app/EngineSetup.h"
#include "app/board/BoardScene.h"
#include "app/figures/FigureCrowd.h"
#include "app/figures/WeatherScenery.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/figures/RainPatch.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// The main thread's own CPU time: the software rasteriser's threads do not count.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU time spent in the render phase, from its first system to its last.
struct RenderClock {
    double start = 0.0;
    double spent = 0.0;
};
RenderClock renderClock;

void TimeTheRenderPhase() {
    Player::AddSystem(
        FramePhase::Render, [] { renderClock.start = ThreadCpuSeconds(); },
        std::numeric_limits<int>::min());
    Player::AddSystem(
        FramePhase::Render, [] { renderClock.spent += ThreadCpuSeconds() - renderClock.start; },
        std::numeric_limits<int>::max());
}

blockbox::FigureCrowd::Crowd LoadBoard(int pieces, int figures) {
    Player::ResetWorld();
    // A fresh world has no systems: without physics the frame would cost nothing.
    blockbox::EngineSetup::InstallSystems();
    TimeTheRenderPhase();
    Random::InitState(5);
    blockbox::BoardScene::Build();
    Player::Run(3, kFrame);
    blockbox::FigureCrowd::Crowd crowd = blockbox::FigureCrowd::BuildKept(pieces, figures);
    // Settled and walking.
    Player::Run(90, kFrame);
    return crowd;
}

int Alive(const std::vector<Ref<GameObject>>& objects) {
    int alive = 0;
    for (const Ref<GameObject>& object : objects) {
        alive += object ? 1 : 0;
    }
    return alive;
}

void BM_EditorFrame_Board1000(benchmark::State& state) {
    const int figures = static_cast<int>(state.range(0));
    const blockbox::FigureCrowd::Crowd crowd = LoadBoard(1000, figures);
    if (!PhysicsSystem::installed() || !RenderSystem::installed()) {
        state.SkipWithError("the world lost its systems: the frame would measure nothing");
        return;
    }
    double render = 0.0;
    for (auto _ : state) {
        renderClock.spent = 0.0;
        const double before = ThreadCpuSeconds();
        Player::Step(kFrame);
        state.SetIterationTime(ThreadCpuSeconds() - before - renderClock.spent);
        render += renderClock.spent;
    }
    state.counters["renderUs"] =
        benchmark::Counter(render * 1e6 / static_cast<double>(state.iterations()));
    // A figure gone during the run would make the frame look cheaper than it is.
    const int left = Alive(crowd.figures);
    state.counters["figuresLeft"] = left;
    state.counters["pieces"] = Alive(crowd.pieces);
    if (left != figures) {
        state.SkipWithError("figures vanished during the run");
    }
    Player::ResetWorld();
}
BENCHMARK(BM_EditorFrame_Board1000)
    ->Arg(0)
    ->Arg(50)
    ->ArgName("figures")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_RainFall(benchmark::State& state) {
    Player::ResetWorld();
    Ref<GameObject> parent = GameObject::Create("Scenery");
    Ref<GameObject> weather = blockbox::WeatherScenery::Build(parent, Vector3::zero(), -1.0f);
    // The rain area sleeps until its look is chosen.
    Ref<GameObject> rain(weather->transformPtr()->Find("RainArea")->gameObjectPtr());
    rain->SetActive(true);
    Player::Run(2, kFrame);
    std::vector<Ref<blockbox::RainPatch>> boxes;
    for (Transform* child : rain->transformPtr()->children()) {
        if (auto box = child->gameObjectPtr()->GetComponent<blockbox::RainPatch>()) {
            box->OnBecameVisible();
            boxes.push_back(box);
        }
    }
    for (auto _ : state) {
        for (auto& box : boxes) {
            box->Update();
        }
    }
    state.counters["boxes"] = static_cast<double>(boxes.size());
    Player::ResetWorld();
}
BENCHMARK(BM_RainFall)->Unit(benchmark::kNanosecond);

}  // namespace
