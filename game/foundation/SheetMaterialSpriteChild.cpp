/*
 * Puts each new frame entry at index 0, so the index of every earlier entry grows by one.
 */
#include "game/foundation/SheetMaterialSpriteChild.h"

namespace blockbox {

void SheetMaterialSpriteChild::AddFrame(const SheetFrameRef& entry) {
    if (entries.empty()) {
        entries.push_back(entry);
    } else {
        entries.insert(entries.begin(), entry);
    }
}

}  // namespace blockbox
