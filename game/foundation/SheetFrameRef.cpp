/*
 * Chooses a list entry by index, treating an empty list as nothing to show.
 */
#include "game/foundation/SheetFrameRef.h"

#include <stdexcept>

namespace blockbox {

const SheetFrameRef* SheetFrameRef::Pick(const std::vector<SheetFrameRef>& entries, int index,
                                         engine::Renderer& renderer) {
    if (entries.empty()) {
        renderer.SetSharedMaterial(nullptr);
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        throw std::out_of_range("no sprite frame entry " + std::to_string(index));
    }
    // Points into the caller's vector, so adding or removing entries can invalidate it.
    return &entries[static_cast<std::size_t>(index)];
}

}  // namespace blockbox
