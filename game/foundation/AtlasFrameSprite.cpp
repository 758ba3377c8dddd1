#include "game/foundation/AtlasFrameSprite.h"

#include "game/foundation/AtlasFrameAuthoring.h"

namespace blockbox {

void AtlasFrameSprite::Author() {
    // On its own copy of the mesh first: the scene may be built before the sprite wakes.
    PrepareMesh();
    AtlasFrameAuthoring::UseSharedMaterial(*gameObject());
    frameNames.assign(AtlasFrameAuthoring::sixFrames.begin(), AtlasFrameAuthoring::sixFrames.end());
    sheetName = AtlasFrameAuthoring::demoSheetName;
    ShowFirstFrame();
}

}  // namespace blockbox
