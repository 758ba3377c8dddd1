#pragma once
// The game's frame-cycling mesh sprite.
#include "game/foundation/SheetSpriteBehaviour.h"

namespace blockbox {

class AtlasSpriteBehaviour : public SheetSpriteBehaviour {};

}  // namespace blockbox
