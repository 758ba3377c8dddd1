/*
 * Forwards each call to the input registry under the controlName held at that moment, so a name
 * changed between press and release sends the release elsewhere.
 */
#include "game/figures/ButtonRelay.h"

#include "game/figures/InputRegistry.h"

namespace blockbox {

void ButtonRelay::PressNamedButton() {
    InputRegistry::PressButton(controlName);
}
void ButtonRelay::ReleaseNamedButton() {
    InputRegistry::ReleaseButton(controlName);
}
void ButtonRelay::PushNamedAxisPositive() {
    InputRegistry::PushAxisPositive(controlName);
}
void ButtonRelay::CentreNamedAxis() {
    InputRegistry::CentreAxis(controlName);
}
void ButtonRelay::PushNamedAxisNegative() {
    InputRegistry::PushAxisNegative(controlName);
}

}  // namespace blockbox
