#pragma once
// The slots' pictures in the back-key controller's thumbnail cache, which outlives scenes:
// the browser decodes a slot's file the first time its tile is shown and reuses it on every
// later page; the local saver refreshes the entry of the slot it has just saved, so the
// browser shows the new picture without reading the file again. Slot s lives at index
// s - 2 for every user, so a saved creation's record, file and cached picture stay one
// slot. Without a back-key controller (tests of other screens) nothing is cached.
#include <cstdint>
#include <vector>

#include "engine/render/Texture2D.h"

namespace blockbox {

class LevelThumbnailCache {
public:
    LevelThumbnailCache() = delete;

    static int IndexOf(int slot) { return slot - 2; }

    static bool IsLoaded(int slot);
    static void Set(const engine::Ref<engine::Texture2D>& texture, int slot);
    // Null for a slot never set.
    static engine::Ref<engine::Texture2D> Get(int slot);
    // The saver's fresh picture of a slot. `appended`: the save opened a new slot after the
    // last one, so the picture goes to the end of the list.
    static void StoreSaved(int slot, const std::vector<std::uint8_t>& image, bool appended);
    // Forgets one picture (its slot was deleted), so the next showing reads afresh.
    static void Remove(int slot);
    // Forgets every picture.
    static void Clear();
};

}  // namespace blockbox
