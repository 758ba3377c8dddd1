#pragma once
// A slot's small thumbnail inside the settings: Base64 (standard, padded) of a PNG under the
// slot number followed by LevelNames::thumbnailSuffix. Empty or missing: no thumbnail.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class LevelThumbnails {
public:
    LevelThumbnails() = delete;

    static std::string Key(int slot);
    // Stores the texture's PNG for the slot (not flushed). False when it cannot be encoded.
    static bool Store(int slot, const engine::Texture2D& texture);
    // The slot's thumbnail; null when it has none (logged with the slot number) or the
    // entry is not Base64 (logged as an error).
    static engine::Ref<engine::Texture2D> Load(int slot);
    // The slot's thumbnail, or the default thumbnail when it has none.
    static engine::Ref<engine::Texture2D> LoadOrDefault(int slot);
    static engine::Ref<engine::Texture2D> DefaultThumbnail();
    // The rectangle a capture takes: the middle half of a w x h screen (integer halves and
    // quarters).
    struct CaptureRect {
        int x, y, width, height;
    };
    static CaptureRect CaptureRectFor(int screenWidth, int screenHeight);
};

}  // namespace blockbox
