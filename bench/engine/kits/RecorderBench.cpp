// Recorder throughput at the replay's size, 900 x 600, in frames per second:
//   RenderAndEncode  the frame loop with a camera input: a lit scene rendered offscreen
//                    (llvmpipe), read back, converted and encoded;
//   EncodeOnly       prepared frames committed as fast as the encoder takes them.
// A recording keeps up when both stay above its 30 fps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/kits/CameraInput.h"
#include "engine/kits/FixedIntervalClock.h"
#include "engine/kits/VideoRecorder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;
// At 30 fps this is 3 seconds of video, the same length as one key frame interval.
constexpr int kFramesPerRecording = 90;
// The replay's own settings: bits per second and seconds between key frames.
constexpr int kBitRate = 5'909'760;
constexpr float kKeyframeInterval = 3.0f;

// The process id gives each running process its own folder, so the remove_all at the end of one
// run cannot delete the files of another.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() /
           ("blockbox-bench-kits-" + std::to_string(getpid()));
}

// A lit gradient with a moving block: enough detail and motion to make the encoder work.
void DrawFrame(std::vector<uint8_t>& pixels, int frame) {
    // Writes all four bytes of every pixel in place. The buffer must already hold kWidth * kHeight
    // * 4 bytes, as nothing here resizes it.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            // The block moves 7 pixels per frame number and wraps at 700. Its left edge is at most
            // 699, so its 120 columns end before 819 and stay inside the 900-pixel row.
            bool block =
                x >= (frame * 7) % 700 && x < (frame * 7) % 700 + 120 && y > 200 && y < 360;
            p[0] = block ? 230 : static_cast<uint8_t>(x * 255 / kWidth);
            p[1] = block ? 80 : static_cast<uint8_t>(y * 255 / kHeight);
            // The XOR of the low six bits adds fine texture from 0 to 63; with 60 added the result
            // is at most 123 and fits the byte.
            p[2] = static_cast<uint8_t>((x ^ y) & 0x3f) + 60;
            p[3] = 255;
        }
    }
}

void EncodeOnly(benchmark::State& state, const char* preset) {
    // The pictures are drawn before the timed loop, so drawing costs nothing in the result. Thirty
    // of them take about 65 MB.
    std::vector<std::vector<uint8_t>> frames(30, std::vector<uint8_t>(kWidth * kHeight * 4));
    for (size_t i = 0; i < frames.size(); ++i) {
        DrawFrame(frames[i], static_cast<int>(i) * 3);
    }
    int64_t encoded = 0;
    for (auto _ : state) {
        // Each iteration makes a whole recording with a new recorder, so setup and finishing are
        // part of the measured time.
        engine::VideoRecorder recorder(kWidth, kHeight, 30, kBitRate, kKeyframeInterval,
                                       BenchFolder().string(), preset);
        engine::FixedIntervalClock clock(30);
        for (int frame = 0; frame < kFramesPerRecording; ++frame) {
            // The 90 commits go through the 30 pictures three times. At each wrap the block jumps
            // from x = 609 back to 0.
            recorder.CommitFrame(frames[frame % frames.size()].data(), kWidth * 4,
                                 clock.timestampNs());
        }
        auto operation = recorder.FinishWriting();
        // Waiting inside the loop makes the rate cover the finished file, not just the handing
        // over of frames.
        operation->Wait();
        if (!operation->error.empty()) {
            // A failed recording ends the loop before its frames are counted; the folder is still
            // removed below.
            state.SkipWithError(operation->error.c_str());
            break;
        }
        encoded += kFramesPerRecording;
        std::filesystem::remove(operation->path);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(encoded), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(BenchFolder());
}

// A board of 64 cubes under a light, one of them moving, seen from above at an angle.
engine::Ref<engine::Camera> BuildScene(engine::Ref<engine::GameObject>& mover) {
    using namespace engine;
    auto cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition(Vector3(0, 8, -12));
    cameraObject->transform()->SetRotation(Quaternion::Euler(35, 0, 0));
    auto camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    GameObject::Create("Sun")->AddComponent<Light>();
    for (int x = 0; x < 8; ++x) {
        for (int z = 0; z < 8; ++z) {
            auto cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
            // Eight cubes 1.2 apart run from -4.2 to 4.2 on both axes, which centres the board on
            // the origin.
            cube->transform()->SetPosition(Vector3(x * 1.2f - 4.2f, 0, z * 1.2f - 4.2f));
        }
    }
    mover = GameObject::CreatePrimitive(PrimitiveType::Cube);
    return camera;
}

void RenderAndEncode(benchmark::State& state) {
    using namespace engine;
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // window opens, because SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The library may call this function more than once, so a window that is already open is used
    // again.
    if (!Window::isOpen() && !Window::Open(kWidth, kHeight, "recorder bench", true)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    RenderSystem::Install();
    Ref<GameObject> mover;
    Ref<Camera> camera = BuildScene(mover);
    int64_t recorded = 0;
    for (auto _ : state) {
        VideoRecorder recorder(kWidth, kHeight, 30, kBitRate, kKeyframeInterval,
                               BenchFolder().string());
        FixedIntervalClock clock(30);
        // Nothing in the loop below commits a frame itself: the pictures reach the recorder
        // through this input while Player::Step runs.
        CameraInput input(recorder, clock, {camera});
        for (int frame = 0; frame < kFramesPerRecording; ++frame) {
            // Over the 90 frames the cube slides from x = -4.5 to 4.4, above the board.
            mover->transform()->SetPosition(Vector3(frame * 0.1f - 4.5f, 1.5f, 0));
            Player::Step(1.0f / 30.0f);
        }
        // The input is disposed before writing finishes, so it cannot hand a frame to a recorder
        // that is closing.
        input.Dispose();
        auto operation = recorder.FinishWriting();
        operation->Wait();
        if (!operation->error.empty()) {
            state.SkipWithError(operation->error.c_str());
            break;
        }
        // Counts what the input really committed instead of assuming kFramesPerRecording.
        recorded += input.framesCommitted();
        std::filesystem::remove(operation->path);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(recorded), benchmark::Counter::kIsRate);
    Player::ResetWorld();
    std::filesystem::remove_all(BenchFolder());
}

}  // namespace

// Wall time is the right measure here: CPU time of the calling thread would leave out the time
// spent waiting for the encoder.
BENCHMARK(RenderAndEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EncodeOnly, ultrafast, "ultrafast")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EncodeOnly, veryfast, "veryfast")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EncodeOnly, faster, "faster")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
