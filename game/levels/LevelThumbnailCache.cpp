/*
 * Passes slot pictures to and from the back-key controller, which owns the lists, so this class
 * keeps no state. Each call turns the slot into an index and does nothing, or answers null or
 * false, when there is no controller. Get relies on the loaded marks, not on the picture list
 * itself.
 */
#include "game/levels/LevelThumbnailCache.h"

#include <algorithm>

#include "game/foundation/BackKeyController.h"

namespace blockbox {

using engine::Ref;
using engine::Texture2D;

bool LevelThumbnailCache::IsLoaded(int slot) {
    Ref<BackKeyController> keeper = BackKeyController::instance;
    return keeper && IndexOf(slot) >= 0 && keeper->IsThumbnailLoaded(IndexOf(slot));
}

void LevelThumbnailCache::Set(const Ref<Texture2D>& texture, int slot) {
    if (Ref<BackKeyController> keeper = BackKeyController::instance; keeper && IndexOf(slot) >= 0) {
        keeper->SetThumbnail(texture, IndexOf(slot));
    }
}

Ref<Texture2D> LevelThumbnailCache::Get(int slot) {
    // Only what was set: the controller's placeholders are not pictures of a slot.
    if (!IsLoaded(slot)) {
        return nullptr;
    }
    return BackKeyController::instance->GetThumbnail(IndexOf(slot));
}

void LevelThumbnailCache::StoreSaved(int slot, const std::vector<std::uint8_t>& image,
                                     bool appended) {
    Ref<BackKeyController> keeper = BackKeyController::instance;
    // Slots below 2 give a negative index and have no place in the list.
    if (!keeper || IndexOf(slot) < 0) {
        return;
    }
    if (appended) {
        keeper->LoadThumbnailIntoLast(image, IndexOf(slot));
    } else {
        keeper->LoadThumbnail(image, IndexOf(slot));
    }
}

void LevelThumbnailCache::Remove(int slot) {
    if (Ref<BackKeyController> keeper = BackKeyController::instance) {
        // Only the loaded mark goes; the list is not shortened, so the other slots keep their
        // indexes.
        std::erase(keeper->loadedThumbnails, IndexOf(slot));
    }
}

void LevelThumbnailCache::Clear() {
    if (Ref<BackKeyController> keeper = BackKeyController::instance) {
        keeper->thumbnails.clear();
        keeper->loadedThumbnails.clear();
    }
}

}  // namespace blockbox
