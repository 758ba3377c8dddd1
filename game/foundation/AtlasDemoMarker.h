#pragma once
// Marks the objects of the sheet demo scene.
#include "engine/core/Behaviour.h"

namespace blockbox {

class AtlasDemoMarker : public engine::Behaviour {};

}  // namespace blockbox
