#pragma once
// A scene marker without behaviour among the browser's furniture.
#include "game/foundation/PlaceholderBehaviour.h"

namespace blockbox {

class InertBehaviour : public PlaceholderBehaviour {};

}  // namespace blockbox
