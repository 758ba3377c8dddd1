#pragma once
// Literal names of the level browsers: tags, resource names, tile part names, texts and
// the settings keys only the browser screens read.
#include <string_view>

#include "game/foundation/BrowserTags.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/levels/LevelNames.h"

namespace blockbox {

class BrowserNames : public BrowserTags {
public:
    BrowserNames() = delete;

    // ---- scenes ----
    static constexpr const char* editorSceneName = "Editor";
    static constexpr const char* browserSceneName = "LevelBrowser";

    // ---- tile parts (children of a tile, in this order) ----
    static constexpr const char* shadowName = "Shadow";
    static constexpr const char* thumbnailName = "Thumbnail";
    static constexpr const char* badgeName = "DeleteBadge";
    static constexpr const char* stampLabelName = "StampLabel";

    // ---- sorting layers ----
    static constexpr const char* tileLayer = "Tiles";
    static constexpr const char* frontLayer = "Front";
    static constexpr const char* backgroundLayer = "Background";

    // ---- resources (sprites and the thumbnail material) ----
    static constexpr const char* emptyTileSprite = "Browser/TileEmpty";
    static constexpr const char* usedTileSprite = "Browser/TileUsed";
    static constexpr const char* stampTileSprite = "Browser/TileStamp";
    static constexpr const char* stampPicture = "Browser/StampPicture";
    static constexpr const char* shadowSprite = "Browser/Shadow";
    static constexpr const char* badgeSprite = "Browser/DeleteBadge";
    static constexpr const char* thumbnailMaterial = "Browser/ThumbnailMaterial";
    // Starter slot n's preview is this followed by n.
    static constexpr const char* previewPrefix = "Browser/Preview";
    static constexpr const char* stripTileSprite = "Browser/StripTile";
    static constexpr const char* stripMarkerSprite = "Browser/StripMarker";

    // ---- thumbnail files: data folder + separator + slot + extension ----
    // The names the local saver writes its thumbnails under.
    static constexpr const char* thumbnailFileSeparator = LevelNames::thumbnailFileSeparator;
    static constexpr const char* thumbnailExtension = FoundationMediaNames::thumbnailExtension;
    static constexpr const char* alternateThumbnailExtension =
        FoundationMediaNames::fixedPictureExtension;
    static constexpr const char* fixedPictureName = "/FixedPicture.png";
    static constexpr const char* secondFixedPictureName = "/FixedPicture.jpg";

    // ---- texts ----
    static constexpr const char* pagesPrefix = "Pages ";
    static constexpr const char* pageSeparator = " / ";
    static constexpr const char* stampPrefix = "Last saved\n";
    static constexpr const char* stampDateFormat = "%d %b %H:%M";
    static constexpr const char* noStampText = "Nothing\nsaved yet";

    // ---- slots with a role of their own ----
    static constexpr int stampSlot = 4;
    static constexpr int scratchSlot = -1;
    static constexpr int gallerySlot = -2;
    static constexpr int lastStarterSlot = 8;
    // The first slot whose tile shows a thumbnail file (cache index 0).
    static constexpr int firstFileSlot = 9;

    // ---- settings keys the browser screens read ----
    static constexpr const char* galleryOpenKey = LevelNames::galleryOpenKey;
    static constexpr const char* stripTileCountKey = LevelNames::stripTileCountKey;
    static constexpr const char* scratchSavedTimeKey = LevelNames::scratchSavedTimeKey;
};

static_assert(std::string_view(BrowserTags::userIdKey) == LevelNames::userIdKey &&
                  std::string_view(BrowserTags::defaultUserId) == LevelNames::defaultUserId,
              "the tab strip reads the user id the installers write");

}  // namespace blockbox
