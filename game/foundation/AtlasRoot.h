#pragma once
// Marks the root object of the game's sprite-sheet objects.
#include "engine/core/Behaviour.h"

namespace blockbox {

class AtlasRoot : public engine::Behaviour {};

}  // namespace blockbox
