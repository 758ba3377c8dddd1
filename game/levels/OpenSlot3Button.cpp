/*
 * Passes slot 3 to SlotOpener on the press, without waiting for the release.
 */
#include "game/levels/OpenSlot3Button.h"

#include "game/levels/SlotOpener.h"

namespace blockbox {

void OpenSlot3Button::OnMouseDown() {
    SlotOpener::Open(3, false);
}

}  // namespace blockbox
