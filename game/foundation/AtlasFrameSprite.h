#pragma once
// A frame-cycling sprite authored on the toy sheet: the hand tapping, six frames.
// The engine has no edit mode, so the scene builder calls Author where an editor would
// have run the set-up.
#include "game/foundation/SheetSpriteBehaviour.h"

namespace blockbox {

class AtlasFrameSprite : public SheetSpriteBehaviour {
public:
    // The shared atlas material, the six frame names and the toy sheet; shows frame one.
    void Author();
};

}  // namespace blockbox
