/*
 * Reads the screen back into a texture and, for files, encodes it as PNG. The three entry points
 * build on one another: the deferred capture queues the immediate one, which takes its pixels from
 * the texture capture and writes them out.
 */
#include "engine/render/ScreenCapture.h"

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {

// Repeats each pixel as a square block without blending. With factor 2, a 3 x 2 image becomes 6 x
// 4, and result pixel (5, 3) reads source pixel (2, 1). A factor of 1 or less returns the source
// itself, not a copy.
Ref<Texture2D> Upscaled(const Ref<Texture2D>& source, int factor) {
    if (factor <= 1) {
        return source;
    }
    const int w = source->width(), h = source->height();
    auto result = New<Texture2D>(w * factor, h * factor, TextureFormat::RGB24, false);
    const auto& from = source->GetPixels32();
    // Casting the first operand makes the whole product std::size_t, so it is not computed in int.
    std::vector<Color32> to(static_cast<std::size_t>(w) * factor * h * factor);
    for (int y = 0; y < h * factor; ++y) {
        for (int x = 0; x < w * factor; ++x) {
            to[static_cast<std::size_t>(y) * w * factor + x] =
                from[static_cast<std::size_t>(y / factor) * w + x / factor];
        }
    }
    result->SetPixels32(std::move(to));
    return result;
}

}  // namespace

Ref<Texture2D> ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
    if (!RenderDevice::hasContext()) {
        Debug::LogWarning("ScreenCapture: no GL context; nothing to capture");
        return nullptr;
    }
    const RenderTexture* previous = RenderDevice::boundTarget();
    // Null selects the screen, whatever target the caller had bound; that one is bound again after
    // the read.
    RenderDevice::BindTarget(nullptr);
    const int w = RenderDevice::targetWidth();
    const int h = RenderDevice::targetHeight();
    auto texture = New<Texture2D>(w, h, TextureFormat::RGB24, false);
    texture->name = "Screenshot";
    texture->ReadPixels(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0, false);
    texture->Apply(false);
    RenderDevice::BindTarget(previous);
    return Upscaled(texture, superSize);
}

bool ScreenCapture::CaptureScreenshotNow(const std::string& path, int superSize) {
    Ref<Texture2D> texture = CaptureScreenshotAsTexture(superSize);
    if (!texture) {
        return false;
    }
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file || png.empty()) {
        Debug::LogError("ScreenCapture: cannot write " + path);
        return false;
    }
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) {
        Debug::LogError("ScreenCapture: writing " + path + " failed");
        return false;
    }
    return true;
}

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    // The path is captured by value because the caller's string may be gone when this runs. The
    // result is dropped, so a failure shows only in the log.
    RenderPipeline::QueueCapture([path, superSize] { CaptureScreenshotNow(path, superSize); });
}

}  // namespace engine
