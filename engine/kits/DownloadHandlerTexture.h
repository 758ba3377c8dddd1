#pragma once
// Turns the body of a finished web request (WebRequest::GetTexture) into a texture.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class WebRequest;

class DownloadHandlerTexture {
public:
    // Downloaded banners and gallery pictures are screen-sized; a server's bigger claim is
    // refused rather than held (4096 x 4096 pixels is 64 MiB).
    static constexpr std::int64_t kMaxPixels = std::int64_t{4096} * 4096;

    // The decoded PNG or JPEG; null (with a warning) when the request is not done, failed,
    // or did not receive an image of at most `maxPixels` pixels.
    static Ref<Texture2D> GetContent(const WebRequest& request,
                                     std::int64_t maxPixels = kMaxPixels);
};

}  // namespace engine
