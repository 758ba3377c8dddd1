/*
 * Removes whatever axis the active source holds under this object's name.
 */
#include "game/figures/InputAxisState.h"

#include "game/figures/InputRegistry.h"

namespace blockbox {

void InputAxisState::Unregister() {
    InputRegistry::RemoveAxis(name);
}

}  // namespace blockbox
