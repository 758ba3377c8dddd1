// The editor's frame with 500 pieces on the board, headless and drawn: the whole HUD, the
// board camera's controls, the panel manager, the dropper and the pieces' own components,
// split into the frame's update (everything but drawing), the render submit (the render
// phase: culling, the draw calls handed to the GL context and the wait for the software
// rasteriser when it falls behind) and the present. Compare
// with bench_game_board's BM_IdleFrame_Board1000, the bare board at rest with no drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "app/board/PiecePrefabs.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderPipeline.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/PieceKinds.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
using N = blockbox::BoardObjectNames;

constexpr int kPieces = 500;
constexpr float kFrame = 1.0f / 60.0f;

// The editor scene with `pieces` blocks standing on the board in rows and a second layer.
void LoadEditor(int pieces) {
    Player::ResetWorld();
    // A fresh world has no systems: without them nothing would be drawn.
    blockbox::EngineSetup::InstallSystems();
    blockbox::Game::RegisterScenes();
    SceneManager::LoadSceneNow(blockbox::BoardScene::sceneName);
    Player::Run(3, kFrame);
    Ref<GameObject> board = GameObject::FindWithTag(N::boardTag);
    const Ref<Prefab> prefab = blockbox::PiecePrefabs::Prefab(3);
    const int ground = (pieces * 2 + 2) / 3;
    for (int i = 0; i < pieces; ++i) {
        const int cell = i % ground;
        Ref<GameObject> piece = Instantiate(prefab);
        piece->name = blockbox::PieceKinds::NameOf(3);
        piece->transformPtr()->SetParent(board->transform(), false);
        piece->transformPtr()->SetLocalPosition({static_cast<float>(cell % 20) - 10.0f,
                                                 i < ground ? 1.0f : 2.0f,
                                                 static_cast<float>(cell / 20) - 8.0f});
        piece->SetActive(true);
    }
    Player::Run(10, kFrame);
}

void BM_EditorFrame_Board500(benchmark::State& state) {
    if (!blockbox::EngineSetup::Start({.headless = true, .width = 1024, .height = 768})) {
        state.SkipWithError("no headless GL context");
        return;
    }
    LoadEditor(kPieces);
    Clock::time_point renderStart;
    double renderSeconds = 0.0;
    const int first = Player::AddSystem(
        FramePhase::Render, [&] { renderStart = Clock::now(); }, INT_MIN);
    const int last = Player::AddSystem(
        FramePhase::Render,
        [&] { renderSeconds += std::chrono::duration<double>(Clock::now() - renderStart).count(); },
        INT_MAX);
    double stepSeconds = 0.0;
    double presentSeconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Player::Step(kFrame);
        const Clock::time_point stepped = Clock::now();
        blockbox::EngineSetup::Present();
        stepSeconds += std::chrono::duration<double>(stepped - start).count();
        presentSeconds += std::chrono::duration<double>(Clock::now() - stepped).count();
    }
    const RenderStats& stats = RenderPipeline::lastFrameStats();
    if (stats.camerasRendered == 0) {
        state.SkipWithError("the frame drew nothing: no render submit to measure");
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    Player::RemoveSystem(first);
    Player::RemoveSystem(last);
    const double frames = static_cast<double>(state.iterations());
    state.counters["pieces"] = static_cast<double>(
        GameObject::FindGameObjectsWithTag(blockbox::BoardNames::pieceTag).size());
    state.counters["update_ms"] = (stepSeconds - renderSeconds) / frames * 1000.0;
    state.counters["render_submit_ms"] = renderSeconds / frames * 1000.0;
    // The buffer swap, where the software rasteriser finishes the frame.
    state.counters["present_ms"] = presentSeconds / frames * 1000.0;
    Player::ResetWorld();
    blockbox::EngineSetup::Stop();
}
BENCHMARK(BM_EditorFrame_Board500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
