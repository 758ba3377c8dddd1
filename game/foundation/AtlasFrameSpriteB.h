#pragma once
// A frame-cycling sprite authored on the toy sheet: the hand tapping down and back up,
// ten frames, so a loop runs without a jump. Author as for AtlasFrameSprite.
#include "game/foundation/SheetSpriteBehaviour.h"

namespace blockbox {

class AtlasFrameSpriteB : public SheetSpriteBehaviour {
public:
    void Author();
};

}  // namespace blockbox
