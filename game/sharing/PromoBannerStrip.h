#pragma once
// A strip of banner pictures listed by the web service: lines "server|<picture>|<title>|
// banner"; pictures must come from the service itself and are size-capped. Banners appear
// in list order, one request at a time; a failed picture is logged and skipped.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"

namespace blockbox {

class PromoBannerStrip : public engine::Behaviour {
public:
    void Start() override;
    // Reloads the banners when the server address changed since the last load.
    virtual void RefreshIfServerChanged();
    virtual engine::Coroutine DownloadBanners();

    // ---- fields ----
    std::string lastServerAddress;
    // Banner size on the strip, in pixels.
    float bannerWidth = 400.0f;
    float bannerHeight = 200.0f;
    int bannersShown = 0;
};

}  // namespace blockbox
