#pragma once
// The game's material-driven sheet sprite.
#include "game/foundation/SheetMaterialSprite.h"

namespace blockbox {

class AtlasMaterialSprite : public SheetMaterialSprite {};

}  // namespace blockbox
