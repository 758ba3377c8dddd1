// The resident memory of a headless run of the board at the game's window size: after 500
// frames, after 5,000, and the growth between them (the aim: under 10 %).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;

double ResidentMegabytes() {
    std::size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        blockbox::EngineSetup::PollEvents();
        Player::Step(1.0f / 60.0f);
    }
}

void BM_HeadlessBoard_5000Frames(benchmark::State& state) {
    blockbox::Game::RegisterScenes();
    blockbox::EngineSetup::Options options;  // the game's own window size
    options.headless = true;
    if (!blockbox::EngineSetup::Start(options)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    double early = 0.0, late = 0.0;
    for (auto _ : state) {
        SceneManager::LoadSceneNow(blockbox::BoardScene::sceneName);
        Frames(500);
        early = ResidentMegabytes();
        Frames(4500);
        late = ResidentMegabytes();
    }
    state.counters["rss_500_MB"] = early;
    state.counters["rss_5000_MB"] = late;
    state.counters["growth_pct"] = early > 0.0 ? (late - early) / early * 100.0 : 0.0;
    Player::ResetWorld();
    blockbox::EngineSetup::Stop();
}
BENCHMARK(BM_HeadlessBoard_5000Frames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
