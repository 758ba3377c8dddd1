// The frame loop's Update dispatch for many behaviours, against a plain loop of virtual
// calls over the same objects: the price of the engine's bookkeeping per behaviour.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

class Ticker : public Behaviour {
public:
    float value = 0.0f;
    void Update() override { value += 1.0f; }
};

constexpr int kBehaviours = 10000;

std::vector<Ref<Ticker>> MakeTickers() {
    Player::ResetWorld();
    std::vector<Ref<Ticker>> tickers;
    tickers.reserve(kBehaviours);
    for (int i = 0; i < kBehaviours; ++i) {
        tickers.push_back(GameObject::Create("Ticker")->AddComponent<Ticker>());
    }
    Player::Step(0.016f);  // Start runs once
    return tickers;
}

void FrameLoopUpdate(benchmark::State& state) {
    auto tickers = MakeTickers();
    World& world = World::Get();
    for (auto _ : state) {
        world.behaviours().RunUpdate();
    }
    benchmark::DoNotOptimize(tickers.front()->value);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    Player::ResetWorld();
}

void PlainVirtualCalls(benchmark::State& state) {
    auto tickers = MakeTickers();
    std::vector<Behaviour*> plain;
    for (auto& ticker : tickers) {
        plain.push_back(ticker.get());
    }
    for (auto _ : state) {
        for (Behaviour* behaviour : plain) {
            behaviour->Update();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(tickers.front()->value);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    Player::ResetWorld();
}

// A whole frame with nothing else in it: what 10,000 idle behaviours cost per frame.
void WholeFrame(benchmark::State& state) {
    auto tickers = MakeTickers();
    for (auto _ : state) {
        Player::Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    Player::ResetWorld();
}

}  // namespace

BENCHMARK(FrameLoopUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainVirtualCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
