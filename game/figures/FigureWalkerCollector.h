#pragma once
// The collecting figure on the figure child of kinds 22 and 33, saved with the level by its
// placement record. The hunt and the walk join it with the figures' stepping.
#include "game/figures/FigurePlacement.h"

namespace blockbox {

class FigureWalkerCollector : public FigurePlacement {};

}  // namespace blockbox
