#include "game/foundation/AtlasFrameSpriteB.h"

#include "game/foundation/AtlasFrameAuthoring.h"

namespace blockbox {

void AtlasFrameSpriteB::Author() {
    // On its own copy of the mesh first: the scene may be built before the sprite wakes.
    PrepareMesh();
    AtlasFrameAuthoring::UseSharedMaterial(*gameObject());
    frameNames.assign(AtlasFrameAuthoring::tenFrames.begin(), AtlasFrameAuthoring::tenFrames.end());
    sheetName = AtlasFrameAuthoring::demoSheetName;
    ShowFirstFrame();
}

}  // namespace blockbox
