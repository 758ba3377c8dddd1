// Capturing a 1280 x 720 frame and encoding it to PNG and JPEG, ours (libpng, libjpeg-turbo)
// beside the same encode through stb_image_write.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchScene.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

using namespace engine;

// The scene is built on the first call only and then shared by the benchmarks below. A frame is
// drawn on each call, so there is a picture to capture before the timed loop starts.
void RenderTheScene() {
    static bool built = false;
    if (!built) {
        renderbench::BuildCubeGrid(1000, 4);
        built = true;
    }
    RenderPipeline::RenderFrame();
}

// The captured frame as packed RGB rows, bottom first (what ScreenCapture holds).
std::vector<unsigned char> PackedRGB(const Ref<Texture2D>& frame) {
    const auto& pixels = frame->GetPixels32();
    std::vector<unsigned char> rgb(pixels.size() * 3);
    // Alpha is dropped: 1280 x 720 pixels become 2,764,800 bytes with no padding between rows.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        rgb[i * 3] = pixels[i].r;
        rgb[i * 3 + 1] = pixels[i].g;
        rgb[i * 3 + 2] = pixels[i].b;
    }
    return rgb;
}

// The write callback handed to stb, with the output vector as its context. It appends because stb
// may deliver one image in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Capture alone, with no encoding: the share to take off the four encode benchmarks below, which
// capture inside their timed loops too.
void BM_Capture(benchmark::State& state) {
    RenderTheScene();
    for (auto _ : state) {
        auto frame = ScreenCapture::CaptureScreenshotAsTexture();
        benchmark::DoNotOptimize(frame.get());
    }
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);

void BM_CapturePNG_Ours(benchmark::State& state) {
    RenderTheScene();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto frame = ScreenCapture::CaptureScreenshotAsTexture();
        const auto png = frame->EncodeToPNG();
        // Kept outside the loop so the size of the last image can be reported beside the time.
        bytes = png.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CapturePNG_Ours)->Unit(benchmark::kMillisecond);

void BM_CapturePNG_Stb(benchmark::State& state) {
    RenderTheScene();
    std::size_t bytes = 0;
    // The captured rows run bottom first while stb writes the first row as the top. The flag is
    // global to this file's copy of stb, so it is put back to 0 after the loop.
    stbi_flip_vertically_on_write(1);
    for (auto _ : state) {
        auto frame = ScreenCapture::CaptureScreenshotAsTexture();
        // Dropping alpha is timed as part of the stb path, as it is needed before this encoder can
        // take the frame.
        const auto rgb = PackedRGB(frame);
        std::vector<unsigned char> png;
        // The last argument is the row stride: 1280 pixels of 3 bytes make 3,840.
        stbi_write_png_to_func(AppendBytes, &png, frame->width(), frame->height(), 3, rgb.data(),
                               frame->width() * 3);
        bytes = png.size();
    }
    stbi_flip_vertically_on_write(0);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CapturePNG_Stb)->Unit(benchmark::kMillisecond);

void BM_CaptureJPEG_Ours(benchmark::State& state) {
    RenderTheScene();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto frame = ScreenCapture::CaptureScreenshotAsTexture();
        // The benchmark's argument is the JPEG quality.
        const auto jpeg = frame->EncodeToJPG(static_cast<int>(state.range(0)));
        bytes = jpeg.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// 75 is what the game's thumbnails use; 90 and above keep full colour resolution in ours.
BENCHMARK(BM_CaptureJPEG_Ours)->Arg(75)->Arg(90)->Unit(benchmark::kMillisecond);

void BM_CaptureJPEG_Stb(benchmark::State& state) {
    RenderTheScene();
    std::size_t bytes = 0;
    stbi_flip_vertically_on_write(1);
    for (auto _ : state) {
        auto frame = ScreenCapture::CaptureScreenshotAsTexture();
        const auto rgb = PackedRGB(frame);
        std::vector<unsigned char> jpeg;
        // The JPEG writer takes no stride, so the rows must be tightly packed, as PackedRGB leaves
        // them.
        stbi_write_jpg_to_func(AppendBytes, &jpeg, frame->width(), frame->height(), 3, rgb.data(),
                               static_cast<int>(state.range(0)));
        bytes = jpeg.size();
    }
    stbi_flip_vertically_on_write(0);
    state.counters["bytes"] = static_cast<double>(bytes);
}
// The same two qualities as above, so each result has a partner to compare time and size with.
BENCHMARK(BM_CaptureJPEG_Stb)->Arg(75)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace
