/*
 * Passes a slider's value on to the bound axis, so 0.75 becomes 0.5.
 */
#include "game/figures/SliderAxis.h"

#include "game/figures/InputRegistry.h"

namespace blockbox {

void SliderAxis::HandleValue(float value) {
    InputRegistry::SetAxisValue(boundAxis, 2.0f * value - 1.0f);
}

}  // namespace blockbox
