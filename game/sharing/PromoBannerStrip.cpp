/*
 * Fills the strip with banner pictures whenever the stored server address differs from the one
 * last loaded. RefreshIfServerChanged empties the strip and restarts DownloadBanners, which
 * fetches the list, filters its lines and adds one child object per picture that arrives. The two
 * share bannersShown, which counts the banners placed so far and so gives the next one its
 * position.
 */
#include "game/sharing/PromoBannerStrip.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/kits/DownloadHandlerTexture.h"
#include "engine/math/Random.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/LevelNames.h"
#include "game/sharing/DownloadedLevel.h"
#include "game/sharing/ServiceAddress.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

using engine::Debug;
using N = SharingNames;

void PromoBannerStrip::Start() {
    RefreshIfServerChanged();
}

void PromoBannerStrip::RefreshIfServerChanged() {
    std::string address = engine::PlayerPrefs::GetString(LevelNames::serverAddressKey);
    // lastServerAddress starts empty, so a missing address setting also ends here and no download
    // starts.
    if (address == lastServerAddress) {
        return;
    }
    lastServerAddress = address;
    // The running download has to stop before the children go, or it could still add a banner of
    // the old server to the emptied strip. It is found by the name given to StartCoroutine below.
    StopCoroutine("DownloadBanners");
    auto strip = transform();
    // Counting down keeps the remaining indices valid even if a child leaves the list at once.
    for (int i = strip->childCount() - 1; i >= 0; --i) {
        engine::Object::Destroy(strip->GetChild(i)->gameObject());
    }
    bannersShown = 0;
    StartCoroutine(DownloadBanners(), "DownloadBanners");
}

engine::Coroutine PromoBannerStrip::DownloadBanners() {
    std::optional<std::string> base = ServiceAddress::Base();
    if (!base) {
        co_return;
    }
    // The random number varies the request address between loads, so a cache keyed by address does
    // not answer with an old list.
    auto list = ServiceAddress::Get(*base + N::bannerListPath +
                                    engine::NumberText::FormatG7(engine::Random::value()));
    co_yield list->SendWebRequest();
    if (!ServiceAddress::Succeeded(*list)) {
        co_return;
    }
    for (const auto& line :
         DownloadedLevel::Fields(list->downloadHandler.text(), LevelNames::configLineSeparator)) {
        auto fields = DownloadedLevel::Fields(line, LevelNames::configFieldSeparator);
        if (fields[0] != LevelNames::configServerKey) {
            continue;
        }
        // The size is tested before fields[3] is read. A server line that is too short ends the
        // whole load, while banners already placed stay.
        if (fields.size() < 4) {
            co_return;
        }
        if (fields[3] != N::bannerMarker) {
            continue;
        }
        if (!DownloadedLevel::IsServiceAddress(fields[1], *base)) {
            Debug::LogWarning("PromoBannerStrip: a banner from elsewhere is skipped: " + fields[1]);
            continue;
        }
        auto request = ServiceAddress::GetPicture(fields[1]);
        co_yield request->SendWebRequest();
        auto texture = ServiceAddress::PictureOf(*request);
        if (!texture) {
            Debug::LogWarning("PromoBannerStrip: banner " + fields[1] +
                              " failed: " + ServiceAddress::FailureOf(*request));
            continue;
        }
        auto sprite =
            engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                         static_cast<float>(texture->height())));
        auto banner = engine::GameObject::Create("Banner");
        banner->transform()->SetParent(transform(), false);
        banner->AddComponent<engine::Image>()->sprite = sprite;
        auto rect = engine::RectTransform::Ensure(*banner);
        rect->SetSizeDelta(engine::Vector2(bannerWidth, bannerHeight));
        // Banners sit 20 pixels apart: at width 400 they start at 0, 420 and 840. The count grows
        // only after a banner is placed, so a skipped picture leaves no gap.
        rect->SetAnchoredPosition(engine::Vector2((bannerWidth + 20.0f) * bannersShown, 0));
        ++bannersShown;
    }
}

}  // namespace blockbox
