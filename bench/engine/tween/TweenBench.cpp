// The tween pass with many tweens running: moves on separate transforms, and sequences
// of a move joined with a scale and a callback (the game's pop-ups).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// Starts from a reset world with no tweens left over, so a pass updates only what the calling
// benchmark adds.
std::vector<Ref<Transform>> MakeBoxes(int count) {
    Player::ResetWorld();
    Tweens::KillAll();
    std::vector<Ref<Transform>> boxes;
    for (int i = 0; i < count; ++i) {
        boxes.push_back(GameObject::Create("Box")->transform());
    }
    return boxes;
}

void MovePass(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    auto boxes = MakeBoxes(count);
    for (const auto& box : boxes) {
        // A duration of a billion seconds keeps each move from finishing, so the number of running
        // tweens stays the same for the whole measurement.
        Tweens::Move(box, Vector3(1, 2, 3), 1e9f);
    }
    for (auto _ : state) {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Tweens::KillAll();
    Player::ResetWorld();
}

void SequencePass(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    auto boxes = MakeBoxes(count);
    int calls = 0;
    for (const auto& box : boxes) {
        // Half a second is about 30 passes of 1/60 s, so the callback and the change of direction
        // come round regularly. Endless loops keep the sequences alive.
        Sequence::Create()
            .Append(Tweens::Move(box, Vector3(1, 2, 3), 0.5f))
            .Join(Tweens::Scale(box, 2.0f, 0.5f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(calls);
    // One sequence counts as one item, although it holds a move, a scale and a callback.
    state.SetItemsProcessed(state.iterations() * count);
    // The callbacks hold a reference to the local `calls`, so the sequences must be gone before
    // this function returns.
    Tweens::KillAll();
    Player::ResetWorld();
}

}  // namespace

BENCHMARK(MovePass)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SequencePass)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
