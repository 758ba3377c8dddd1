#pragma once
// The game's named-frame sprite on a skinned mesh.
#include "game/foundation/SheetSkinnedSprite.h"

namespace blockbox {

class AtlasSkinnedSprite : public SheetSkinnedSprite {};

}  // namespace blockbox
