#pragma once
// The web service's base address: the settings string LevelNames::serverAddressKey, which
// only counts when it is an http or https address; the no-service value, a missing setting
// and anything else mean no online service. Every request of the sharing screens is this
// address followed by a path, with a timeout, and without following redirects, so the game
// never talks to any other host.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Texture2D;
class WebRequest;
}  // namespace engine

namespace blockbox {

class ServiceAddress {
public:
    ServiceAddress() = delete;

    // Seconds a request may take (tests lower it).
    static inline double requestTimeout = 15.0;
    // Replies bigger than this are refused (texts and pictures alike).
    static inline uint64_t maxReplyBytes = 4u * 1024 * 1024;

    // The base address, or nothing when there is no usable service.
    static std::optional<std::string> Base();
    // The request is made with the timeout, the size cap and no redirects.
    static std::shared_ptr<engine::WebRequest> Get(const std::string& url);
    static void Limit(engine::WebRequest& request);
    // A picture request with the same limits, and its picture once done: null when it
    // failed or is no PNG or JPEG of at most SharingNames::maxPicturePixels pixels.
    static std::shared_ptr<engine::WebRequest> GetPicture(const std::string& url);
    static engine::Ref<engine::Texture2D> PictureOf(const engine::WebRequest& request);
    // A finished request that succeeded with a 2xx answer.
    static bool Succeeded(const engine::WebRequest& request);
    // "why" of a failed request, for logs and notices.
    static std::string FailureOf(const engine::WebRequest& request);
};

}  // namespace blockbox
