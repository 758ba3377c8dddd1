#pragma once
// A second named-frame mesh sprite type, so one object can be found apart from another.
#include "game/foundation/SheetMeshSprite.h"

namespace blockbox {

class AtlasMeshSpriteB : public SheetMeshSprite {};

}  // namespace blockbox
