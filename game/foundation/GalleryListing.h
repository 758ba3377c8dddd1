#pragma once
// What the browser's tab strip asks of the online gallery: clear its tiles and downloads,
// choose one of its two listing modes and load again.
namespace blockbox {

class GalleryListing {
public:
    virtual ~GalleryListing() = default;
    virtual void ClearGallery() = 0;
    virtual void SetListingMode(bool firstMode) = 0;
    virtual void RequestReload() = 0;
};

}  // namespace blockbox
