/*
 * Sets up a mesh sprite from its number: frameNumber 3 selects the frame named "3".
 */
#include "game/foundation/AtlasFrameMesh.h"

#include <string>

#include "game/foundation/AtlasFrameAuthoring.h"

namespace blockbox {

void AtlasFrameMesh::Author() {
    AtlasFrameAuthoring::UseSharedMaterial(*gameObject());
    sheetName = AtlasFrameAuthoring::demoSheetName;
    frameName = std::to_string(frameNumber);
    // A sprite that already has a mesh is not refreshed here.
    if (!GetCurrentMesh()) {
        Refresh();
    }
}

}  // namespace blockbox
