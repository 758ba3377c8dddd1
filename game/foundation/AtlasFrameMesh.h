#pragma once
// A mesh sprite showing the toy sheet's frame named by a number. Author as for
// AtlasFrameSprite.
#include "game/foundation/SheetMeshSprite.h"

namespace blockbox {

class AtlasFrameMesh : public SheetMeshSprite {
public:
    int frameNumber = 0;

    void Author();
};

}  // namespace blockbox
