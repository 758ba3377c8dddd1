/*
 * Shows the creations on the web service as pages of tiles and opens a tapped one in the editor
 * scene. Update starts LoadPage, which asks for the count, builds the tiles and lays them out;
 * LoadTileImages then fetches a record and picture for each. The lists tiles, images, loadedFlags,
 * levelTexts and titles share one index and must grow and empty together. ChangePage reuses the
 * same tiles under new numbers, and Close stops the loading before it destroys them.
 */
#include "game/sharing/OnlineGallery.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/kits/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Text.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelRecord.h"
#include "game/sharing/DownloadedLevel.h"
#include "game/sharing/PromoBannerStrip.h"
#include "game/sharing/ServiceAddress.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

using engine::Debug;
using engine::GameObject;
using engine::Vector3;
using N = SharingNames;

namespace {

// Bounds the growing loop in LayOutTiles, which would otherwise not end for a tile whose height
// never reaches the goal.
constexpr int kMaxScaleSteps = 100;
// Of the half screen width c; tiles stand 0.5 c apart.
constexpr float kMaxTileWidth = 0.45f;

engine::Ref<engine::SpriteRenderer> RendererOf(const engine::Ref<GameObject>& object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// ---- messages ----

int OnlineGallery::PageCountOf(int count) {
    // Rounds up: if a page held 6 tiles, 13 records would give 2 full pages and 1 for the rest,
    // and 0 records give 0 pages.
    return count / N::tilesPerPage + (count % N::tilesPerPage != 0 ? 1 : 0);
}

// Descending order counts back from the end: with 20 records, tile 1 shows record 20 and tile 20
// shows record 1.
int OnlineGallery::RecordNumberOf(int tileName, int count, bool ascending) {
    return ascending ? tileName : count - tileName + 1;
}

void OnlineGallery::Start() {
    pageCount = 0;
    lastOnPage = N::tilesPerPage;
    itemCount = 0;
    firstOnPage = 1;
    if (!tileContainer) {
        tileContainer = GameObject::Create("GalleryTiles");
    }
}

void OnlineGallery::Update() {
    // startPending is cleared at once, so the page is loaded once per request and not in each
    // frame the key stays set.
    if (startPending && PrefsStore::GetBool(LevelNames::galleryOpenKey)) {
        startPending = false;
        cancelRequested = false;
        StartCoroutine(LoadPage(), "LoadPage");
    }
    auto camera = engine::Camera::main();
    if (!tilesShown || !camera || !engine::Input::GetMouseButtonUp(0)) {
        return;
    }
    Vector3 at = engine::Input::mousePosition();
    for (size_t k = 0; k < tiles.size(); ++k) {
        auto renderer = RendererOf(tiles[k]);
        // A flag of 1 alone is not enough: ChangePage also gives it to the hidden tiles of a short
        // page, so the tile has to be active too.
        if (!renderer || !tiles[k]->activeSelf() || loadedFlags[k] != 1) {
            continue;
        }
        engine::Bounds bounds = renderer->bounds();
        Vector3 low = camera->WorldToScreenPoint(bounds.min());
        Vector3 high = camera->WorldToScreenPoint(bounds.max());
        if (at.x >= low.x && at.x <= high.x && at.y >= low.y && at.y <= high.y) {
            OpenTile(static_cast<int>(k));
            return;
        }
    }
}

// ---- loading ----

engine::Coroutine OnlineGallery::LoadPage() {
    if (bannerStrip) {
        bannerStrip->RefreshIfServerChanged();
    }
    std::optional<std::string> base = ServiceAddress::Base();
    if (!base) {
        ShowNotice(true);
        co_return;
    }
    auto request = ServiceAddress::Get(
        *base + (ascendingMode ? N::countPathAscending : N::countPathDescending));
    co_yield request->SendWebRequest();
    if (!ServiceAddress::Succeeded(*request)) {
        ShowNotice(true);
        Debug::LogWarning("OnlineGallery: no count: " + ServiceAddress::FailureOf(*request));
        LayOutTiles();
        co_return;
    }
    std::optional<int> count = DownloadedLevel::ReadCount(request->downloadHandler.text());
    if (!count) {
        Debug::LogWarning("OnlineGallery: the count is not a whole number, so there is none");
        co_return;
    }
    itemCount = *count;
    pageCount = PageCountOf(itemCount);
    if (pageCount != 0 && pageLabel) {
        pageLabel->text = "1/" + std::to_string(pageCount);
        pageLabel->gameObject()->SetActive(true);
    }
    int n = std::min(itemCount, N::tilesPerPage);
    for (int i = 0; i < n; ++i) {
        BuildTile(i + 1);
    }
    // On a short first page this is the number of tiles, not tilesPerPage.
    lastOnPage = n;
    LayOutTiles();
}

// Adds one entry to each of the five lists, which keeps their indexes in step. The tile's name is
// its number, and LoadTileImages reads it back to find the record.
void OnlineGallery::BuildTile(int number) {
    auto tile = GameObject::Create(std::to_string(number));
    tile->transform()->SetParent(tileContainer->transform());
    auto frame = tile->AddComponent<engine::SpriteRenderer>();
    frame->sprite = tileSprite;
    frame->sortingOrder = 1;
    auto picture = GameObject::Create("Picture");
    picture->transform()->SetParent(tile->transform(), false);
    // Slightly in front of the frame, and drawn after it through the higher sorting order.
    picture->transform()->SetLocalPosition(Vector3(0, 0, -0.01f));
    auto image = picture->AddComponent<engine::SpriteRenderer>();
    image->sprite = placeholderSprite;
    image->sortingOrder = 2;
    tiles.push_back(tile);
    images.push_back(picture);
    loadedFlags.push_back(0);
    levelTexts.emplace_back();
    titles.emplace_back();
}

// Works through the tiles one at a time and skips those whose flag is not 0. A tile that fails
// gets the fallback picture but keeps flag 0, so it cannot be opened and is tried again on the
// next run.
engine::Coroutine OnlineGallery::LoadTileImages() {
    std::optional<std::string> base = ServiceAddress::Base();
    for (size_t k = 0; k < tiles.size(); ++k) {
        if (!tiles[k] || loadedFlags[k] != 0) {
            continue;
        }
        if (!base) {
            SetPicture(static_cast<int>(k), fallbackSprite);
            continue;
        }
        int name = engine::NumberText::ParseInt(tiles[k]->name).value_or(0);
        int number = RecordNumberOf(name, itemCount, ascendingMode);
        auto record = ServiceAddress::Get(
            *base + (ascendingMode ? N::recordPathAscending : N::recordPathDescending) +
            std::to_string(number));
        co_yield record->SendWebRequest();
        if (!ServiceAddress::Succeeded(*record)) {
            Debug::LogWarning("OnlineGallery: record failed: " +
                              ServiceAddress::FailureOf(*record));
            SetPicture(static_cast<int>(k), fallbackSprite);
            continue;
        }
        auto fields =
            DownloadedLevel::Fields(record->downloadHandler.text(), N::galleryRecordSeparator);
        // The fields in use are the level text, the picture's address and the title, in that
        // order; further ones are ignored.
        if (fields.size() < 3) {
            Debug::LogWarning("OnlineGallery: a record with too few fields");
            SetPicture(static_cast<int>(k), fallbackSprite);
            continue;
        }
        // The address comes out of the reply, so it is requested only when it lies under the
        // configured base.
        if (!DownloadedLevel::IsServiceAddress(fields[1], *base)) {
            Debug::LogWarning("OnlineGallery: a picture from elsewhere is skipped: " + fields[1]);
            SetPicture(static_cast<int>(k), fallbackSprite);
            continue;
        }
        auto picture = ServiceAddress::GetPicture(fields[1]);
        co_yield picture->SendWebRequest();
        auto texture = ServiceAddress::PictureOf(*picture);
        if (!texture || k >= tiles.size()) {
            Debug::LogWarning("OnlineGallery: picture failed: " + fields[1]);
            if (k < tiles.size()) {
                SetPicture(static_cast<int>(k), fallbackSprite);
            }
            continue;
        }
        SetPicture(static_cast<int>(k),
                   engine::Sprite::Create(texture,
                                          engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                       static_cast<float>(texture->height())),
                                          engine::Vector2(0.5f, 0.5f),
                                          static_cast<float>(texture->width())));
        levelTexts[k] = fields[0];
        titles[k] = fields[2];
        // From here on the tile reacts to taps, so its level text has to be in place first.
        loadedFlags[k] = 1;
    }
}

void OnlineGallery::SetPicture(int k, const engine::Ref<engine::Sprite>& sprite) {
    auto image = RendererOf(images[k]);
    if (!image) {
        return;
    }
    image->sprite = sprite;
    // 86% of the tile each way; a tile or picture without size keeps its scale.
    auto frame = RendererOf(tiles[k]);
    // The bounds include the current scale, so it goes back to 1 before measuring; otherwise each
    // new picture would be scaled on top of the last. The two axes are fitted separately, which
    // can stretch a picture.
    images[k]->transform()->SetLocalScale(Vector3(1, 1, 1));
    float tileWidth = frame ? frame->bounds().size().x : 0.0f;
    float tileHeight = frame ? frame->bounds().size().y : 0.0f;
    Vector3 pictureSize = image->bounds().size();
    if (tileWidth > 0 && tileHeight > 0 && pictureSize.x > 0 && pictureSize.y > 0) {
        images[k]->transform()->SetLocalScale(
            Vector3(tileWidth * 0.86f / pictureSize.x, tileHeight * 0.86f / pictureSize.y, 1));
    }
}

// ---- layout ----

void OnlineGallery::LayOutTiles() {
    auto camera = engine::Camera::main();
    if (camera) {
        Vector3 corner =
            camera->ScreenToWorldPoint(Vector3(static_cast<float>(engine::Screen::width()),
                                               static_cast<float>(engine::Screen::height()), 0));
        Vector3 centre = camera->transform()->position();
        // Half the width (c) and half the height (a) of the view in world units. The columns stand
        // at -0.5 c, 0 and 0.5 c from the centre, the first two rows at 0.3 a and -0.3 a.
        float c = corner.x - centre.x, a = corner.y - centre.y;
        float x = centre.x - 0.5f * c, y = centre.y + 0.3f * a, goal = 1.7f * a;
        for (size_t k = 0; k < tiles.size(); ++k) {
            auto renderer = RendererOf(tiles[k]);
            // Only the first tile is measured; the others take over its tileScale.
            if (k == 0 && renderer) {
                // Grow until a tile is at least 0.51 a high; a tile without size keeps 1.
                tiles[k]->transform()->SetLocalScale(Vector3(1, 1, 1));
                float w = renderer->bounds().size().x;
                float h = 0.1f;
                for (int step = 0; step < kMaxScaleSteps && w > 0; ++step) {
                    // Makes the tile h times c wide. For a square tile with c = 1.6 a, h grows
                    // from 0.1 to 0.35, where the height is 0.56 a. With c = a it grows to 0.55,
                    // and the limit below brings the width back to 0.45 c.
                    tileScale = c * h / w;
                    tiles[k]->transform()->SetLocalScale(Vector3(tileScale, tileScale, 1));
                    h += 0.05f;
                    if (goal - renderer->bounds().size().y <= 0.7f * goal) {
                        break;
                    }
                }
                // On a tall screen that height would make the tiles wider than their
                // spacing of 0.5 c: they keep a gap instead of overlapping.
                float grown = renderer->bounds().size().x;
                if (grown > kMaxTileWidth * c) {
                    tileScale *= kMaxTileWidth * c / grown;
                }
            }
            tiles[k]->transform()->SetLocalScale(Vector3(tileScale, tileScale, 1));
            tiles[k]->transform()->SetPosition(Vector3(x, y, tiles[k]->transform()->position().z));
            // While lastOnPage is within the first page this comes to k + 1: with tilesPerPage 6,
            // lastOnPage 4 and k = 2 it is 3 + 2 + 1 - 4 + 1 = 3. A multiple of 3 ends the row.
            int p = (lastOnPage - 1) % N::tilesPerPage + static_cast<int>(k) + 1 - lastOnPage + 1;
            if (p % 3 != 0) {
                x += 0.5f * c;
            } else {
                x = centre.x - 0.5f * c;
                y -= 0.6f * a;
            }
        }
    }
    for (const auto& tile : tiles) {
        tile->SetActive(true);
    }
    tilesShown = true;
    if (nextButton) {
        nextButton->SetActive(pageCount >= 2);
    }
    if (!cancelRequested) {
        StartImageLoading();
    }
}

// ---- paging and closing ----

void OnlineGallery::ChangePage(int direction) {
    if (pageChangeBusy || direction == 0) {
        return;
    }
    // A load still running would put a picture of the old page into a tile that now has a new
    // number.
    StopImageLoading();
    pageChangeBusy = true;
    for (size_t k = 0; k < tiles.size(); ++k) {
        int m = firstOnPage + static_cast<int>(k);
        int next = direction > 0 ? m + N::tilesPerPage : m - N::tilesPerPage;
        // Going back shows every tile, since an earlier page is full. Going forward from tile 1
        // with 8 records and 6 per page, tiles 7 and 8 are shown and the other four hidden, with
        // flag 1 so that no record is requested for them.
        bool shown = direction < 0 || itemCount >= m + N::tilesPerPage;
        tiles[k]->SetActive(shown);
        loadedFlags[k] = direction > 0 && itemCount < m + N::tilesPerPage ? 1 : 0;
        levelTexts[k].clear();
        titles[k].clear();
        SetPicture(static_cast<int>(k), placeholderSprite);
        tiles[k]->name = std::to_string(next);
    }
    int shift = direction > 0 ? N::tilesPerPage : -N::tilesPerPage;
    firstOnPage += shift;
    lastOnPage += shift;
    if (previousButton) {
        previousButton->SetActive(firstOnPage != 1);
    }
    if (nextButton) {
        nextButton->SetActive(lastOnPage < itemCount);
    }
    if (pageLabel) {
        // There is a second page only if the first was full, so lastOnPage is a multiple of
        // tilesPerPage here and the division gives the page number. On the last page it may exceed
        // itemCount.
        pageLabel->text =
            std::to_string(lastOnPage / N::tilesPerPage) + "/" + std::to_string(pageCount);
    }
    pageChangeBusy = false;
    StartImageLoading();
}

// Both coroutines are stopped before the lists are emptied, because they index or fill them
// between waits. startPending is not set here, so loading again needs it set anew.
void OnlineGallery::Close() {
    cancelRequested = true;
    StopCoroutine("LoadPage");
    StopImageLoading();
    firstOnPage = 1;
    lastOnPage = N::tilesPerPage;
    tilesShown = false;
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if (*it) {
            engine::Object::Destroy(*it);
        }
    }
    tiles.clear();
    images.clear();
    loadedFlags.clear();
    levelTexts.clear();
    titles.clear();
    pageCount = 0;
    for (const auto& object : {previousButton, nextButton}) {
        if (object) {
            object->SetActive(false);
        }
    }
    ShowNotice(false);
    pageChangeBusy = false;
}

void OnlineGallery::EnableTiles() {
    tilesShown = true;
}

void OnlineGallery::StartImageLoading() {
    // The name has to match the one in StopImageLoading, which finds the coroutine by it.
    StartCoroutine(LoadTileImages(), "LoadTileImages");
}

void OnlineGallery::StopImageLoading() {
    StopCoroutine("LoadTileImages");
}

void OnlineGallery::ShowNotice(bool shown) {
    if (noServiceNotice) {
        noServiceNotice->SetActive(shown);
    }
}

// ---- opening a tile ----

bool OnlineGallery::OpenTile(int k) {
    if (k < 0 || k >= static_cast<int>(tiles.size()) || loadedFlags[k] != 1) {
        return false;
    }
    std::optional<LevelRecord> record = DownloadedLevel::Read(levelTexts[k]);
    if (!record) {
        return false;
    }
    StopImageLoading();
    // The level is written to the gallery slot, and that slot made current and saved, before the
    // editor scene is loaded.
    record->WriteLevel(LevelRecord::GallerySlot);
    engine::PlayerPrefs::SetInt(SettingsKeys::currentSlotKey, LevelRecord::GallerySlot);
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadScene(FoundationNames::editorSceneName);
    return true;
}

}  // namespace blockbox
