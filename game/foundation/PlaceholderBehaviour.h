#pragma once
// A scene marker without behaviour: scenes find objects by it.
#include "engine/core/Behaviour.h"

namespace blockbox {

class PlaceholderBehaviour : public engine::Behaviour {};

}  // namespace blockbox
