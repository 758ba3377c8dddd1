/*
 * Show fits the preview texture to its frame, puts the captured picture into the image and then
 * runs the opening hook, while StartOutro runs the closing hook or goes straight to the gallery.
 */
#include "game/voxel/maker/CameraPreviewPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"
#include "game/foundation/ImageUtil.h"
#include "game/levels/LevelNames.h"
#include "game/voxel/maker/CreationsGallery.h"

using namespace engine;

namespace blockbox {

void CameraPreviewPanel::Show() {
    // Checked before anything is changed, so a half-wired panel throws without resizing the
    // texture.
    if (!previewTexture || !previewFrame || !previewCamera || !previewImage) {
        throw NullReferenceException("CameraPreviewPanel: a preview field is not set");
    }
    const Rect frame = previewFrame->rect();
    previewTexture->SetSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    // Follows the resize, so that the camera's aspect is taken from the new size.
    previewCamera->ResetAspect();
    Ref<GameObject> holder = GameObject::Find(LevelNames::persistentObjectName);
    if (!holder) {
        throw NullReferenceException("CameraPreviewPanel: no persistent controller");
    }
    persistentController = holder->GetComponent<PersistentController>();
    // Without a controller or a capture the image keeps its sprite and the panel still opens.
    if (persistentController && persistentController->captureTexture) {
        previewImage->sprite = ImageUtil::TextureToSprite(persistentController->captureTexture);
    }
    if (show) {
        show();
    }
}

void CameraPreviewPanel::StartOutro() {
    if (outro) {
        outro();
    } else {
        CreationsGallery::OpenGallery();
    }
}

}  // namespace blockbox
