#pragma once
// The gallery of levels that players shared, six to a page: tiles with the item's picture,
// from the web service's count, records and pictures. A loaded tile opens its level in the
// editor through the gallery slot, once the level text has passed DownloadedLevel's checks.
// Records and pictures are fetched one at a time in tile order; a failed one shows the
// fallback picture and is tried again on the next load.
//
// In the level browser it is the content of the two gallery tabs: the tab strip clears it,
// chooses the listing and asks for a reload, which the next frame starts.
//
// Sections: messages; loading; layout; paging and closing; the tabs; opening a tile.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "game/foundation/GalleryListing.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace blockbox {

class PromoBannerStrip;

class OnlineGallery : public engine::Behaviour, public GalleryListing {
public:
    void Start() override;
    void Update() override;

    virtual engine::Coroutine LoadPage();
    virtual engine::Coroutine LoadTileImages();
    virtual void LayOutTiles();
    virtual void ChangePage(int direction);
    virtual void Close();
    void EnableTiles();
    void StartImageLoading();
    void StopImageLoading();
    // ---- the tabs ----
    void ClearGallery() override { Close(); }
    // The first listing is the oldest first, the second the newest first.
    void SetListingMode(bool firstMode) override { ascendingMode = firstMode; }
    void RequestReload() override { startPending = true; }

    // Opens tile k's level in the editor; false when it is not loaded or not safe.
    virtual bool OpenTile(int k);

    // ceil(count / 6).
    static int PageCountOf(int itemCount);
    // The record number of a tile: its name when ascending, else count - name + 1.
    static int RecordNumberOf(int tileName, int itemCount, bool ascending);

    // ---- fields ----
    std::vector<engine::Ref<engine::GameObject>> tiles;
    std::vector<engine::Ref<engine::GameObject>> images;
    std::vector<int> loadedFlags;
    std::vector<std::string> levelTexts;
    std::vector<std::string> titles;
    engine::Ref<engine::GameObject> tileContainer;
    bool tilesShown = false;
    bool startPending = true;
    float tileScale = 1.0f;
    bool ascendingMode = false;
    int itemCount = 0;
    int firstOnPage = 1;
    int lastOnPage = 6;
    engine::Ref<engine::Sprite> placeholderSprite;
    engine::Ref<engine::Sprite> fallbackSprite;
    engine::Ref<engine::Sprite> tileSprite;
    bool cancelRequested = false;
    engine::Ref<engine::GameObject> noServiceNotice;
    engine::Ref<engine::GameObject> previousButton;
    engine::Ref<engine::GameObject> nextButton;
    int pageCount = 0;
    bool pageChangeBusy = false;
    engine::Ref<engine::Text> pageLabel;
    engine::Ref<PromoBannerStrip> bannerStrip;

private:
    void BuildTile(int number);
    void SetPicture(int k, const engine::Ref<engine::Sprite>& sprite);
    void ShowNotice(bool shown);
};

}  // namespace blockbox
