#pragma once
// Marks figure prefabs; it holds nothing and does nothing.
#include "engine/core/Behaviour.h"

namespace blockbox {

class FigureMarker : public engine::Behaviour {};

}  // namespace blockbox
