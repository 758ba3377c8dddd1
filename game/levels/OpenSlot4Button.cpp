/*
 * Passes slot 4 to SlotOpener on the press itself.
 */
#include "game/levels/OpenSlot4Button.h"

#include "game/levels/SlotOpener.h"

namespace blockbox {

void OpenSlot4Button::OnMouseDown() {
    SlotOpener::Open(4, false);
}

}  // namespace blockbox
