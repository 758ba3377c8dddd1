#pragma once
// Resizes textures in place by nearest pixel or bilinear filtering, the target rows split
// over worker threads (ParallelRows). Each call keeps its own working state, so calls from
// different threads do not disturb each other.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

enum class ResizeFilter { Point, Bilinear };

class TextureResizer {
public:
    TextureResizer() = delete;

    // Nearest pixel: target (x, y) takes source (x * w / newWidth, y * h / newHeight).
    static bool Point(const engine::Ref<engine::Texture2D>& texture, int newWidth, int newHeight);
    // Bilinear: target (x, y) samples source (x * (w - 1) / newWidth, y * (h - 1) / newHeight),
    // blending the four pixels around it.
    static bool Bilinear(const engine::Ref<engine::Texture2D>& texture, int newWidth,
                         int newHeight);
    // Both of the above; threadCount 0 uses every processor. Returns false, with an error
    // logged and the texture left as it was, when the texture is missing or empty, the new
    // size is not a usable texture size, or a worker failed. On success the texture holds
    // the new pixels and has been applied.
    static bool Resize(const engine::Ref<engine::Texture2D>& texture, int newWidth, int newHeight,
                       ResizeFilter filter, int threadCount = 0);

    // The same on plain pixel buffers (rows bottom to top). Throws std::invalid_argument
    // for sizes that do not fit the buffer or are not positive, and rethrows a worker's
    // failure once every worker has been joined.
    static std::vector<engine::Color32> ResizePixels(std::span<const engine::Color32> source,
                                                     int sourceWidth, int sourceHeight,
                                                     int newWidth, int newHeight,
                                                     ResizeFilter filter, int threadCount = 0);
};

}  // namespace blockbox
