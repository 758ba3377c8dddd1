#pragma once
// The walking figure on the figure child of kinds 20, 31, 32 and 34, saved with the level by
// its placement record. The walk itself joins it with the figures' stepping and hopping.
#include "game/figures/FigurePlacement.h"

namespace blockbox {

class FigureWalkerPlaced : public FigurePlacement {};

}  // namespace blockbox
