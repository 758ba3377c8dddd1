/*
 * Turns the stored address into a usable base and gives the sharing screens limited requests with
 * one shared test of success. Callers take Base first, append a path, send what Get or GetPicture
 * returns, and once it is done ask Succeeded or PictureOf about it.
 */
#include "game/sharing/ServiceAddress.h"

#include "engine/core/Debug.h"
#include "engine/kits/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "game/levels/LevelNames.h"
#include "game/levels/RemoteConfig.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

std::optional<std::string> ServiceAddress::Base() {
    std::string address =
        engine::PlayerPrefs::GetString(LevelNames::serverAddressKey, LevelNames::noServerValue);
    if (address == LevelNames::noServerValue || address.empty()) {
        return std::nullopt;
    }
    if (!RemoteConfig::IsWebAddress(address)) {
        engine::Debug::LogWarning("ServiceAddress: not a web address, so no online service: " +
                                  address);
        return std::nullopt;
    }
    // Paths are appended directly, so all trailing slashes go, however many there are.
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

void ServiceAddress::Limit(engine::WebRequest& request) {
    request.timeout = requestTimeout;
    request.connectTimeout = requestTimeout;
    request.maxResponseBytes = maxReplyBytes;
    request.redirectLimit = 0;
}

std::shared_ptr<engine::WebRequest> ServiceAddress::Get(const std::string& url) {
    auto request = engine::WebRequest::Get(url);
    Limit(*request);
    return request;
}

std::shared_ptr<engine::WebRequest> ServiceAddress::GetPicture(const std::string& url) {
    auto request = engine::WebRequest::GetTexture(url);
    Limit(*request);
    return request;
}

engine::Ref<engine::Texture2D> ServiceAddress::PictureOf(const engine::WebRequest& request) {
    if (!Succeeded(request)) {
        return nullptr;
    }
    // The pixel cap is separate from the byte cap because a small compressed file can unpack into
    // a very large picture.
    return engine::DownloadHandlerTexture::GetContent(request, SharingNames::maxPicturePixels);
}

bool ServiceAddress::Succeeded(const engine::WebRequest& request) {
    // An answer of 204 passes; 304 and 404 do not, even when the transfer itself reported no
    // error.
    return request.isDone && request.error.empty() && request.responseCode >= 200 &&
           request.responseCode < 300;
}

std::string ServiceAddress::FailureOf(const engine::WebRequest& request) {
    if (!request.error.empty()) {
        return request.error;
    }
    // Without a transfer error the status is the reason, such as "answer 404". A picture that
    // arrived but could not be decoded gives "answer 200".
    return "answer " + std::to_string(request.responseCode);
}

}  // namespace blockbox
