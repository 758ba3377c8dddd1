// The recorded replay at 900 x 600 against real time: a board of 40 lit blocks is replayed
// and filmed through the replay recorder (frames rendered offscreen on llvmpipe, read back
// and encoded), the game stepping as fast as it can. "x_realtime" is the film's length over
// the wall time it took to make it; above 1 the recording keeps up, the goal is 2.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/kits/FixedIntervalClock.h"
#include "engine/kits/KitsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/board/BoardNames.h"
#include "game/sharing/BuildReplay.h"
#include "game/sharing/ReplayRecorder.h"
#include "game/sharing/SharingNames.h"

namespace {

using namespace engine;
using blockbox::BoardNames;
using blockbox::BuildReplay;
using blockbox::ReplayRecorder;
using blockbox::SharingNames;

// Films one replay of a small board per round and sets the film's length against the time it took.
// Each round rebuilds the world from nothing, starts the recorder before the replay, steps the
// game until the recorder stops, then keeps stepping until the export notice turns active. Film
// and wall seconds add up over the rounds and become the counters. The environment variables are
// set before the window opens, and the folder they point into is deleted at the end.
constexpr int kPieces = 40;
// Game time per step, and also the film time credited per frame: 300 frames count as 10 seconds.
constexpr float kStep = 1.0f / 30.0f;

// The process id keeps two runs at once out of each other's folder; within a run each call gives
// the same path.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() /
           ("blockbox-bench-replay-" + std::to_string(getpid()));
}

void BuildBoard() {
    auto cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition(Vector3(0, 9, -13));
    cameraObject->transform()->SetRotation(Quaternion::Euler(35, 0, 0));
    auto camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.6f, 0.8f, 1.0f, 1.0f);
    GameObject::Create("Sun")->AddComponent<Light>();
    auto board = GameObject::Create("Board");
    board->tag = SharingNames::pivotTag;
    for (int i = 0; i < kPieces; ++i) {
        auto piece = GameObject::CreatePrimitive(PrimitiveType::Cube);
        piece->name = BoardNames::kind1Name;
        piece->tag = BoardNames::pieceTag;
        piece->transform()->SetParent(board->transform());
        // Rows of eight along x, two rows to a layer, so 40 pieces make two full layers and one
        // row on top. Piece 21 lands at x = 5 * 1.1 - 3.9 = 1.6, y = 1, z = 0.
        piece->transform()->SetLocalPosition(
            Vector3((i % 8) * 1.1f - 3.9f, (i / 16) * 1.0f, ((i / 8) % 2) * 1.1f));
    }
}

void RecordedReplay(benchmark::State& state) {
    // The last argument 0 keeps a video driver already chosen in the environment; the variables
    // below are overwritten.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("BLOCKBOX_DATA_DIR", BenchFolder().string().c_str(), 1);
    setenv("BLOCKBOX_EXPORT_DIR", (BenchFolder() / "Videos").string().c_str(), 1);
    setenv("BLOCKBOX_NO_DESKTOP", "1", 1);
    Application::ResetDataPath();
    if (!Window::isOpen() &&
        !Window::Open(SharingNames::videoWidth, SharingNames::videoHeight, "replay bench", true)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    double filmSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        Player::ResetWorld();
        RenderSystem::Install();
        KitsSystem::Install();
        BuildBoard();
        auto replayObject = GameObject::Create("ReplayButton");
        replayObject->tag = SharingNames::replayTag;
        auto replay = replayObject->AddComponent<BuildReplay>();
        auto recorder =
            GameObject::Create(SharingNames::recorderObjectName)->AddComponent<ReplayRecorder>();
        recorder->clockOverride =
            std::make_unique<FixedIntervalClock>(SharingNames::videoFrameRate);
        recorder->exportNotice = GameObject::Create("Exported");
        recorder->exportNotice->SetActive(false);
        // This step comes before the clock is read, so the new objects' first step is not in
        // wallSeconds.
        Player::Step(kStep);
        auto start = std::chrono::steady_clock::now();
        recorder->StartRecording();
        replay->Play();
        int frames = 0;
        // The cap ends the loop after 100 seconds of film if the recorder never stops. Only these
        // frames count as film; the export steps below add wall time alone.
        while (recorder->recording && frames < 3000) {
            Player::Step(kStep);
            ++frames;
        }
        // Then the file is finished and exported.
        for (int extra = 0; extra < 3000 && !recorder->exportNotice->activeSelf(); ++extra) {
            Player::Step(kStep);
            KitsSystem::WaitIdle(0.01);
        }
        if (!recorder->exportNotice->activeSelf()) {
            state.SkipWithError("the film was not exported");
            break;
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        filmSeconds += frames * kStep;
    }
    state.counters["x_realtime"] = filmSeconds / wallSeconds;
    state.counters["film_s"] = filmSeconds / static_cast<double>(state.iterations());
    Player::ResetWorld();
    std::filesystem::remove_all(BenchFolder());
}

}  // namespace

BENCHMARK(RecordedReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
