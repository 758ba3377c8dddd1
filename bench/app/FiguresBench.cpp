// The figures' share of the editor's frame: 50 walking and collecting figures on a
// 1,000-piece board, against the same board without them; the frame is run headless with
// no drawing, so the difference is the figures' CPU time per frame. And the weather's
// per-frame work: the rain boxes falling (snow boxes have none).
#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "app/board/BoardScene.h"
#include "app/figures/FigureCrowd.h"
#include "app/figures/WeatherScenery.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "game/figures/RainPatch.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

void LoadBoard(int pieces, int figures) {
    Player::ResetWorld();
    blockbox::EngineSetup::InstallSystems();
    Random::InitState(5);
    blockbox::BoardScene::Build();
    Player::Run(3, kFrame);
    blockbox::FigureCrowd::Build(pieces, figures);
    // Settled and walking.
    Player::Run(90, kFrame);
}

void BM_EditorFrame_Board1000(benchmark::State& state) {
    LoadBoard(1000, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Player::Step(kFrame);
    }
    Player::ResetWorld();
}
BENCHMARK(BM_EditorFrame_Board1000)
    ->Arg(0)
    ->Arg(50)
    ->ArgName("figures")
    ->Unit(benchmark::kMicrosecond);

void BM_RainFall(benchmark::State& state) {
    Player::ResetWorld();
    Ref<GameObject> parent = GameObject::Create("Scenery");
    blockbox::WeatherScenery::Build(parent, Vector3::zero(), -1.0f);
    Ref<GameObject> rain = GameObject::Find("RainArea");
    rain->SetActive(true);
    Player::Run(2, kFrame);
    auto boxes = rain->GetComponentsInChildren<blockbox::RainPatch>();
    for (auto& box : boxes) {
        box->OnBecameVisible();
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
