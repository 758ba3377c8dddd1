/*
 * Refresh shows frame 0 first, then updates shape, opacity and name.
 */
#include "game/foundation/NamedSheetSpriteObject.h"

namespace blockbox {

void NamedSheetSpriteObject::Refresh() {
    child->ShowFrame(0);
    UpdateShape();
    SetAlpha(alpha);
    Rename();
}

}  // namespace blockbox
