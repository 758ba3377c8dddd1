/*
 * Keeps a camera on this object matched to the projection of its parent's camera, copying once on
 * waking and again in every LateUpdate.
 */
#include "app/board/BoardCameraTwin.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace blockbox {

void BoardCameraTwin::Awake() {
    auto own = GetComponent<engine::Camera>();
    if (!own) {
        own = gameObject()->AddComponent<engine::Camera>();
    }
    // With no layers to draw and nothing cleared, this camera leaves the picture made by the other
    // cameras untouched.
    own->cullingMask = 0;
    own->clearFlags = engine::CameraClearFlags::Nothing;
    own->depth = -100.0f;
    CopyProjection();
}

void BoardCameraTwin::LateUpdate() {
    CopyProjection();
}

void BoardCameraTwin::CopyProjection() {
    auto own = GetComponent<engine::Camera>();
    const engine::Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    auto board = parent ? parent->GetComponent<engine::Camera>() : engine::Ref<engine::Camera>();
    // Without a parent camera the twin keeps the projection it had.
    if (!own || !board) {
        return;
    }
    own->orthographic = board->orthographic;
    own->orthographicSize = board->orthographicSize;
    own->fieldOfView = board->fieldOfView;
    own->nearClipPlane = board->nearClipPlane;
    own->farClipPlane = board->farClipPlane;
    own->rect = board->rect;
}

}  // namespace blockbox
