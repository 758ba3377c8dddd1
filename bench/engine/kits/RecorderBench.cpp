// Recorder throughput at the replay's size, 900 x 600: frames per second the encoder
// takes (conversion to YUV and H.264 on its own thread, the copy into its queue on the
// caller's). A recording keeps up when this stays above its 30 fps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/kits/FixedIntervalClock.h"
#include "engine/kits/VideoRecorder.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;
constexpr int kFramesPerRecording = 90;

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() /
           ("blockbox-bench-kits-" + std::to_string(getpid()));
}

// A lit gradient with a moving block: enough detail and motion to make the encoder work.
void DrawFrame(std::vector<uint8_t>& pixels, int frame) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            bool block =
                x >= (frame * 7) % 700 && x < (frame * 7) % 700 + 120 && y > 200 && y < 360;
            p[0] = block ? 230 : static_cast<uint8_t>(x * 255 / kWidth);
            p[1] = block ? 80 : static_cast<uint8_t>(y * 255 / kHeight);
            p[2] = static_cast<uint8_t>((x ^ y) & 0x3f) + 60;
            p[3] = 255;
        }
    }
}

void EncodeOnly(benchmark::State& state, const char* preset) {
    std::vector<std::vector<uint8_t>> frames(30, std::vector<uint8_t>(kWidth * kHeight * 4));
    for (size_t i = 0; i < frames.size(); ++i) {
        DrawFrame(frames[i], static_cast<int>(i) * 3);
    }
    int64_t encoded = 0;
    for (auto _ : state) {
        engine::VideoRecorder recorder(kWidth, kHeight, 30, 4'000'000, 3.0f, BenchFolder().string(),
                                       preset);
        engine::FixedIntervalClock clock(30);
        for (int frame = 0; frame < kFramesPerRecording; ++frame) {
            recorder.CommitFrame(frames[frame % frames.size()].data(), kWidth * 4,
                                 clock.timestampNs());
        }
        auto operation = recorder.FinishWriting();
        operation->Wait();
        if (!operation->error.empty()) {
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

}  // namespace

BENCHMARK_CAPTURE(EncodeOnly, ultrafast, "ultrafast")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EncodeOnly, veryfast, "veryfast")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EncodeOnly, faster, "faster")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
