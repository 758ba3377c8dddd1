/*
 * Checks that a web request has finished without an error, then decodes its body into a new
 * texture, logging a warning and returning null at the first step that fails.
 */
#include "engine/kits/DownloadHandlerTexture.h"

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/net/WebRequest.h"

namespace engine {

Ref<Texture2D> DownloadHandlerTexture::GetContent(const WebRequest& request,
                                                  std::int64_t maxPixels) {
    // This comes before the error check because an empty error says nothing about a request still
    // running.
    if (!request.isDone) {
        Debug::LogWarning("DownloadHandlerTexture: the request is not done: " + request.url());
        return nullptr;
    }
    if (!request.error.empty()) {
        Debug::LogWarning("DownloadHandlerTexture: the request failed (" + request.error +
                          "): " + request.url());
        return nullptr;
    }
    // The 2 x 2 texture only gives LoadImage an object to decode into; if decoding fails it is
    // dropped and never reaches the caller.
    auto texture = New<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    if (!texture->LoadImage(request.downloadHandler.data, false, maxPixels)) {
        Debug::LogWarning("DownloadHandlerTexture: not a PNG or JPEG image of the allowed size: " +
                          request.url());
        return nullptr;
    }
    return texture;
}

}  // namespace engine
