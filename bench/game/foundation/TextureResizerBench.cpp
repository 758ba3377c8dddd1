// TextureResizer against stb_image_resize on the thumbnail case: a 1920 x 1080 screen
// capture shrunk to 640 x 360. Ours samples bilinearly on every core (and on one, for
// reference); stb filters on one thread, with its default and its triangle filter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include "engine/render/Texture2D.h"
#include "game/foundation/TextureResizer.h"

namespace {

constexpr int kSourceWidth = 1920;
constexpr int kSourceHeight = 1080;
constexpr int kTargetWidth = 640;
constexpr int kTargetHeight = 360;

const std::vector<engine::Color32>& SourcePixels() {
    static const std::vector<engine::Color32> pixels = [] {
        std::mt19937 random(42);
        std::vector<engine::Color32> result(static_cast<std::size_t>(kSourceWidth) * kSourceHeight);
        for (auto& p : result) {
            std::uint32_t bits = random();
            p = engine::Color32(bits & 255, (bits >> 8) & 255, (bits >> 16) & 255, 255);
        }
        return result;
    }();
    return pixels;
}

// In place on a texture, as the game calls it; refilling the source is not timed.
void TextureResizerBilinear(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    auto texture = engine::New<engine::Texture2D>(kSourceWidth, kSourceHeight,
                                                  engine::TextureFormat::RGBA32, false);
    for (auto _ : state) {
        state.PauseTiming();
        texture->Resize(kSourceWidth, kSourceHeight);
        texture->SetPixels32(SourcePixels());
        state.ResumeTiming();
        blockbox::TextureResizer::Resize(texture, kTargetWidth, kTargetHeight,
                                         blockbox::ResizeFilter::Bilinear, threads);
        benchmark::DoNotOptimize(texture->GetPixels32().data());
    }
}
BENCHMARK(TextureResizerBilinear)
    ->Name("TextureResizer.Bilinear/threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void TextureResizerPixels(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto result = blockbox::TextureResizer::ResizePixels(
            SourcePixels(), kSourceWidth, kSourceHeight, kTargetWidth, kTargetHeight,
            blockbox::ResizeFilter::Bilinear, threads);
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(TextureResizerPixels)
    ->Name("TextureResizer.ResizePixels/threads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void StbResize(benchmark::State& state) {
    const auto filter = static_cast<stbir_filter>(state.range(0));
    const auto* input = reinterpret_cast<const unsigned char*>(SourcePixels().data());
    std::vector<unsigned char> output(static_cast<std::size_t>(kTargetWidth) * kTargetHeight * 4);
    for (auto _ : state) {
        stbir_resize_uint8_generic(input, kSourceWidth, kSourceHeight, kSourceWidth * 4,
                                   output.data(), kTargetWidth, kTargetHeight, kTargetWidth * 4, 4,
                                   3, 0, STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR,
                                   nullptr);
        benchmark::DoNotOptimize(output.data());
    }
}
BENCHMARK(StbResize)
    ->Name("stb_image_resize/filter")
    ->Arg(STBIR_FILTER_DEFAULT)
    ->Arg(STBIR_FILTER_TRIANGLE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// Weak, so that another benchmark file of this program that brings its own main() wins
// instead of clashing with this one.
__attribute__((weak)) int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
