#include "game/levels/LevelThumbnailCache.h"

namespace blockbox {

using engine::Ref;
using engine::Texture2D;

std::vector<Ref<Texture2D>>& LevelThumbnailCache::Entries() {
    static std::vector<Ref<Texture2D>> entries;
    return entries;
}

bool LevelThumbnailCache::IsThumbnailLoaded(int index) {
    return static_cast<bool>(GetThumbnail(index));
}

void LevelThumbnailCache::SetThumbnail(const Ref<Texture2D>& texture, int index) {
    if (index < 0) {
        return;
    }
    auto& entries = Entries();
    if (static_cast<std::size_t>(index) >= entries.size()) {
        entries.resize(static_cast<std::size_t>(index) + 1);
    }
    entries[static_cast<std::size_t>(index)] = texture;
}

Ref<Texture2D> LevelThumbnailCache::GetThumbnail(int index) {
    auto& entries = Entries();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return nullptr;
    }
    return entries[static_cast<std::size_t>(index)];
}

void LevelThumbnailCache::Remove(int index) {
    SetThumbnail(nullptr, index);
}

void LevelThumbnailCache::Clear() {
    Entries().clear();
}

}  // namespace blockbox
