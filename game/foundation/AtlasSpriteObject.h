#pragma once
// The game's sheet sprite object.
#include "game/foundation/SheetSpriteObject.h"

namespace blockbox {

class AtlasSpriteObject : public SheetSpriteObject {};

}  // namespace blockbox
