#pragma once
// Marks the piece-type buttons' container as a skinned group: its buttons then show
// pressed and normal through their skins when one is chosen.
#include "engine/core/Behaviour.h"

namespace blockbox {

class TypeButtonGroup : public engine::Behaviour {};

}  // namespace blockbox
