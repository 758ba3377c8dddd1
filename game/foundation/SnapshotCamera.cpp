/*
 * Finds a camera by its object's tag and hands it the render texture that is active at that
 * moment; a later change of the active texture is not followed.
 */
#include "game/foundation/SnapshotCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

void SnapshotCamera::Start() {
    auto holder = engine::GameObject::FindWithTag(WidgetNames::snapshotCameraTag);
    // Throwing here leaves snapshotCamera as it was.
    if (!holder) {
        throw engine::NullReferenceException(std::string("SnapshotCamera: no object tagged ") +
                                             WidgetNames::snapshotCameraTag);
    }
    snapshotCamera = holder->GetComponent<engine::Camera>();
    snapshotCamera->targetTexture = engine::RenderTexture::active();
}

}  // namespace blockbox
