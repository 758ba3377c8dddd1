// Runtime skinning at work: binding a tube of n vertices to a chain of b bones (Run, then
// Apply), against the vertex count and against the bone count, the binding's time stage by
// stage, and one frame of skinning of the bound tube with its bones moved. The tube comes
// from the skinning tests.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/skinning/SkinBinder.h"
#include "tests/game/skinning/TubeModel.h"

using namespace engine;
using namespace blockbox;

namespace {

// A tube of about `vertices` vertices and its binder, as the game makes them. A finer mesh
// of the same model is finer in both directions of its surface: the quads stay square
// (the tube is 2 long and 1.26 round).
std::unique_ptr<SkinBinder> MakeBound(int vertices, int bones, skintest::TubeModel& tube) {
    Player::ResetWorld();
    const int sides = std::max(8, static_cast<int>(std::lround(std::sqrt(vertices / 1.6))));
    tube = skintest::MakeTube(vertices / sides - 1, sides, bones);
    return std::make_unique<SkinBinder>(tube.model, tube.rig, std::nullopt, std::nullopt, false,
                                        true, "J0,J1", 0.4f, 0.0f, "J", "J");
}

void RunAndApply(benchmark::State& state, int vertices, int bones) {
    for (auto _ : state) {
        state.PauseTiming();
        skintest::TubeModel tube;
        auto binder = MakeBound(vertices, bones, tube);
        state.ResumeTiming();
        binder->Run(false, false, true, nullptr, nullptr, true, true, 0.25f, 0.25f, true, true,
                    true, true, true);
        benchmark::DoNotOptimize(binder->Apply());
    }
    state.counters["vertices"] = vertices;
    state.counters["bones"] = bones;
    state.SetComplexityN(vertices);
    Player::ResetWorld();
}

void BM_RunAndApplyByVertices(benchmark::State& state) {
    RunAndApply(state, static_cast<int>(state.range(0)), 20);
}
BENCHMARK(BM_RunAndApplyByVertices)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_RunAndApplyByBones(benchmark::State& state) {
    RunAndApply(state, 50000, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RunAndApplyByBones)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond);

// Where the binding time goes: a watcher thread follows the run's progress and charges
// the binding thread's CPU time between two changes to the stage whose end mark comes
// next (the helper threads of the bone and capture stages are not in it). A stage too
// short for the watcher to see is charged to the stage after it.
struct StageMark {
    double end;
    const char* name;
};
constexpr StageMark kStages[] = {
    {0.02, "setup"},   {0.16, "weld"},  {0.2, "bones"},    {0.25, "cull"},
    {0.38, "volumes"}, {0.4, "paint"},  {0.45, "capture"}, {0.5, "flood"},
    {0.55, "nearest"}, {0.6, "smooth"}, {0.75, "depth"},   {0.8, "groups"},
    {0.85, "widths"},  {0.9, "spread"}, {0.95, "reach"},   {1.0, "boneweights"},
};

// The seconds of `clock`: a thread's or the process's CPU time.
double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void BM_RunStages(benchmark::State& state) {
    constexpr int kStageCount = sizeof kStages / sizeof kStages[0];
    std::vector<double> seconds(kStageCount + 1, 0.0);  // the last: Apply
    clockid_t binding{};
    pthread_getcpuclockid(pthread_self(), &binding);
    for (auto _ : state) {
        state.PauseTiming();
        skintest::TubeModel tube;
        auto binder = MakeBound(static_cast<int>(state.range(0)), 20, tube);
        SkinningProgress progress;
        std::atomic<bool> done{false};
        std::vector<std::pair<double, double>> changes;  // progress, binding CPU seconds
        changes.reserve(1 << 12);
        state.ResumeTiming();
        const double start = CpuSeconds(binding);
        std::thread watcher([&] {
            double last = -1.0;
            while (!done.load(std::memory_order_relaxed)) {
                const double v = progress.value.load(std::memory_order_relaxed);
                if (v != last) {
                    changes.emplace_back(v, CpuSeconds(binding));
                    last = v;
                }
                std::this_thread::yield();
            }
        });
        binder->Run(false, false, true, &progress, nullptr, true, true, 0.25f, 0.25f, true, true,
                    true, true, true);
        done = true;
        watcher.join();
        const double ran = CpuSeconds(binding);
        benchmark::DoNotOptimize(binder->Apply());
        seconds[kStageCount] += CpuSeconds(binding) - ran;
        double from = start;
        for (const auto& [value, at] : changes) {
            int stage = 0;
            while (stage + 1 < kStageCount && kStages[stage].end < value - 1e-9) {
                ++stage;
            }
            seconds[stage] += at - from;
            from = at;
        }
        seconds[kStageCount - 1] += ran - from;
    }
    const double perRun = 1e3 / static_cast<double>(state.iterations());
    for (int s = 0; s < kStageCount; ++s) {
        state.counters[kStages[s].name] = seconds[s] * perRun;
    }
    state.counters["apply"] = seconds[kStageCount] * perRun;
    Player::ResetWorld();
}
BENCHMARK(BM_RunStages)->Arg(50000)->Unit(benchmark::kMillisecond);

// A tube of `vertices` vertices bound to 20 bones and applied; `pose(renderer)` runs once
// per iteration after a bone in the middle has turned on. The CPU column is the calling
// thread's; `cpu_all_threads` adds the skinning helpers' (the whole process's CPU time
// over the loop, per iteration), the figure the frame budget is about.
template <class Pose>
void FrameBench(benchmark::State& state, Pose pose) {
    const int vertices = static_cast<int>(state.range(0));
    skintest::TubeModel tube;
    auto binder = MakeBound(vertices, 20, tube);
    binder->Run(false, false, true, nullptr, nullptr, true, true, 0.25f, 0.25f, true, true, true,
                true, true);
    Ref<SkinnedMeshRenderer> renderer = binder->jobs[0].skinnedMeshRenderer;
    binder->Apply();
    float angle = 0.0f;
    const double cpuBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        angle += 1.0f;
        tube.chain[10]->SetLocalRotation(Quaternion::Euler(0, 0, angle));
        pose(*renderer);
    }
    state.counters["cpu_all_threads"] =
        benchmark::Counter((CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) * 1e3,
                           benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * renderer->sharedMesh()->vertexCount());
    state.counters["time_per_vertex"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * renderer->sharedMesh()->vertexCount(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Player::ResetWorld();
}

// One frame's skinning through BakeMesh, which also copies the whole mesh: an upper bound.
void BM_FrameSkinning(benchmark::State& state) {
    auto baked = New<Mesh>();
    FrameBench(state, [&baked](SkinnedMeshRenderer& renderer) {
        renderer.BakeMesh(baked);
        benchmark::DoNotOptimize(baked->vertices().data());
    });
}
BENCHMARK(BM_FrameSkinning)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// One frame's skinning as the renderer does it when it draws: the drawn vertices and
// normals are blended anew (no mesh copy; the draw list only).
void BM_FramePose(benchmark::State& state) {
    Ref<Camera> camera;  // made once the tube's world stands
    std::vector<detail::DrawItem> items;
    FrameBench(state, [&](SkinnedMeshRenderer& renderer) {
        if (!camera) {
            camera = GameObject::Create("Camera")->AddComponent<Camera>();
        }
        renderer.CollectDraws(*camera, items);
        benchmark::DoNotOptimize(items.data());
        items.clear();
    });
}
BENCHMARK(BM_FramePose)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
