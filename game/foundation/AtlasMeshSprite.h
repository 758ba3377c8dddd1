#pragma once
// The game's named-frame mesh sprite.
#include "game/foundation/SheetMeshSprite.h"

namespace blockbox {

class AtlasMeshSprite : public SheetMeshSprite {};

}  // namespace blockbox
