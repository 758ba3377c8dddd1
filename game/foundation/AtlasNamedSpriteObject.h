#pragma once
// The game's named-frame sheet sprite object.
#include "game/foundation/NamedSheetSpriteObject.h"

namespace blockbox {

class AtlasNamedSpriteObject : public NamedSheetSpriteObject {};

}  // namespace blockbox
