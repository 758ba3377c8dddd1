#pragma once
// Turns the body of a finished web request (WebRequest::GetTexture) into a texture.
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class WebRequest;

class DownloadHandlerTexture {
public:
    // The decoded PNG or JPEG; null (with a warning) when the request is not done, failed,
    // or did not receive an image.
    static Ref<Texture2D> GetContent(const WebRequest& request);
};

}  // namespace engine
