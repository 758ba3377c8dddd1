#include "game/voxel/maker/CreationsGallery.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/PrefsStore.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;

namespace blockbox {

std::shared_ptr<AsyncOperation> CreationsGallery::OpenGallery() {
    const bool secondCategory = PrefsStore::GetBool(MakerNames::modelCategoryKey);
    PrefsStore::SetBool(
        secondCategory ? MakerNames::galleryOpenedKeyB : MakerNames::galleryOpenedKeyA, true);
    if (!SceneManager::HasScene(MakerNames::gallerySceneName)) {
        Debug::LogError(std::string("CreationsGallery: there is no scene named ") +
                        MakerNames::gallerySceneName + " to open");
        return nullptr;
    }
    return SceneManager::LoadSceneAsync(MakerNames::gallerySceneName);
}

}  // namespace blockbox
