#pragma once
// The game's renderer-sized sheet sprite object.
#include "game/foundation/SheetRendererSprite.h"

namespace blockbox {

class AtlasRendererSprite : public SheetRendererSprite {};

}  // namespace blockbox
