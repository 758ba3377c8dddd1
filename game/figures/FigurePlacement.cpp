/*
 * Stores a restored ramp record and marks it as given, without touching onRamp or moving anything.
 */
#include "game/figures/FigurePlacement.h"

namespace blockbox {

void FigurePlacement::Setup(bool flag, const engine::Vector3& top, const engine::Vector3& bottom) {
    placementPending = flag;
    rampTop = top;
    rampBottom = bottom;
    boardLocalPosition = bottom;
}

}  // namespace blockbox
