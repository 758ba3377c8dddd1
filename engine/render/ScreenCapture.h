#pragma once
// Screenshots of what the frame drew (cameras and overlays), as files or textures.
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

class ScreenCapture {
public:
    // Writes a PNG of the screen at the end of the next rendered frame (after the overlay
    // passes). `superSize` above 1 scales the image up by that whole factor.
    static void CaptureScreenshot(const std::string& path, int superSize = 1);
    // Writes a PNG of what the screen holds now (after a frame rendered, before the window
    // swaps). False, with a log line, without a GL context or when the file cannot be written.
    static bool CaptureScreenshotNow(const std::string& path, int superSize = 1);
    // The screen as it is now, as an RGB24 texture; null without a GL context.
    static Ref<Texture2D> CaptureScreenshotAsTexture(int superSize = 1);
};

}  // namespace engine
