#pragma once
// The game's material-driven sheet sprite that sits under a sprite object.
#include "game/foundation/SheetMaterialSpriteChild.h"

namespace blockbox {

class AtlasMaterialSpriteChild : public SheetMaterialSpriteChild {};

}  // namespace blockbox
