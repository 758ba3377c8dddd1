#pragma once
// The browser's use of the back-key controller's thumbnail cache, which outlives scenes: a
// slot's file is decoded the first time its tile is shown and reused on every later page.
// Index n holds slot n + 9, the first slot whose tile shows a file. Without a back-key
// controller (tests of other screens) nothing is cached.
#include "engine/render/Texture2D.h"

namespace blockbox {

class LevelThumbnailCache {
public:
    LevelThumbnailCache() = delete;

    static bool IsThumbnailLoaded(int index);
    static void SetThumbnail(const engine::Ref<engine::Texture2D>& texture, int index);
    // Null for an index never set.
    static engine::Ref<engine::Texture2D> GetThumbnail(int index);
    // Forgets one picture (its slot was deleted), so the next showing reads afresh.
    static void Remove(int index);
    // Forgets every picture.
    static void Clear();
};

}  // namespace blockbox
