#pragma once
// The creations gallery: a meadow where every saved model walks as a creature, a row of
// the models' thumbnails (a tap on one opens that model on the build screen again) and a
// button back to the workshop.
#include "game/voxel/maker/MakerNames.h"

namespace blockbox {

class GalleryScene {
public:
    static constexpr const char* sceneName = MakerNames::gallerySceneName;
    static constexpr const char* galleryObjectName = "Gallery";
    static constexpr const char* tileNamePrefix = "Tile";
    static constexpr const char* buildButtonName = "BuildButton";

    static void Build();
};

}  // namespace blockbox
