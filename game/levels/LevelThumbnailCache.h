#pragma once
// Slot thumbnails decoded once per run and kept across scenes: the browser reads a slot's
// file the first time its tile is shown and reuses the texture on every later page. Index
// n holds slot n + 9, the first slot whose tile shows a file.
#include <vector>

#include "engine/render/Texture2D.h"

namespace blockbox {

class LevelThumbnailCache {
public:
    LevelThumbnailCache() = delete;

    static bool IsThumbnailLoaded(int index);
    static void SetThumbnail(const engine::Ref<engine::Texture2D>& texture, int index);
    // Null for an index never set.
    static engine::Ref<engine::Texture2D> GetThumbnail(int index);
    // Forgets one picture (its slot was deleted).
    static void Remove(int index);
    static void Clear();

private:
    static std::vector<engine::Ref<engine::Texture2D>>& Entries();
};

}  // namespace blockbox
