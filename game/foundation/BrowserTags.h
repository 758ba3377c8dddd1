#pragma once
// Tags of the level browser screen's furniture, by which its components find each other,
// and the sorting orders by which a tile's parts are told apart.
namespace blockbox {

class BrowserTags {
public:
    BrowserTags() = delete;

    // ---- tags of the browser screen's furniture ----
    static constexpr const char* shareButtonTag = "BrowserShareButton";
    static constexpr const char* modeATag = "BrowserModeA";
    static constexpr const char* modeBTag = "BrowserModeB";
    static constexpr const char* tilePageTag = "TilePage";
    static constexpr const char* galleryTilePageTag = "GalleryTilePage";
    static constexpr const char* shareTargetTag = "ShareTarget";
    static constexpr const char* modeTargetTag = "ModeTarget";
    static constexpr const char* extraButtonsTag = "ExtraButtons";
    static constexpr const char* browserTag = "Browser";
    static constexpr const char* browserBlockerTag = "BrowserBlocker";
    static constexpr const char* uploaderTag = "Uploader";
    static constexpr const char* scratchButtonTag = "ScratchButton";
    static constexpr const char* popupTag = "DeletePopup";
    static constexpr const char* stripTouchTag = "StripTouch";
    // A child of the extra-buttons object that the overlay's hide never switches on.
    static constexpr const char* excludedItemName = "StripMarker";

    static constexpr const char* stripMarkerName = excludedItemName;
    // Sorting orders of a tile's parts: the thumbnail holder and the delete badge.
    static constexpr int thumbnailOrder = -1;
    static constexpr int badgeOrder = 3;
    // Settings string: the player's online id; this value means none is stored.
    static constexpr const char* userIdKey = "UserId";
    static constexpr const char* defaultUserId = "0";
    // Tiles of slots above this one have their badges switched with them.
    static constexpr int lastBadgelessSlot = 4;
};

}  // namespace blockbox
