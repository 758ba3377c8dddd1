#include "game/levels/LevelThumbnailCache.h"

#include <algorithm>

#include "game/foundation/BackKeyController.h"

namespace blockbox {

using engine::Ref;
using engine::Texture2D;

bool LevelThumbnailCache::IsThumbnailLoaded(int index) {
    Ref<BackKeyController> keeper = BackKeyController::instance;
    return keeper && index >= 0 && keeper->IsThumbnailLoaded(index);
}

void LevelThumbnailCache::SetThumbnail(const Ref<Texture2D>& texture, int index) {
    if (Ref<BackKeyController> keeper = BackKeyController::instance; keeper && index >= 0) {
        keeper->SetThumbnail(texture, index);
    }
}

Ref<Texture2D> LevelThumbnailCache::GetThumbnail(int index) {
    // Only what was set: the controller's placeholders are not pictures of a slot.
    if (!IsThumbnailLoaded(index)) {
        return nullptr;
    }
    return BackKeyController::instance->GetThumbnail(index);
}

void LevelThumbnailCache::Remove(int index) {
    if (Ref<BackKeyController> keeper = BackKeyController::instance) {
        std::erase(keeper->loadedThumbnails, index);
    }
}

void LevelThumbnailCache::Clear() {
    if (Ref<BackKeyController> keeper = BackKeyController::instance) {
        keeper->thumbnails.clear();
        keeper->loadedThumbnails.clear();
    }
}

}  // namespace blockbox
