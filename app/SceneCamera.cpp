/*
 * Creates a tagged camera object that clears to one solid colour, and returns its Camera so the
 * caller can adjust it further.
 */
#include "app/SceneCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace blockbox {

using namespace engine;

Ref<Camera> SceneCamera::Add(const Color& sky, float fieldOfView, const Vector3& position,
                             const Vector3& lookAt) {
    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = sky;
    camera->fieldOfView = fieldOfView;
    cameraObject->transform()->SetPosition(position);
    // Aiming comes after placing, because the direction to lookAt depends on where the camera
    // stands.
    cameraObject->transform()->LookAt(lookAt);
    return camera;
}

}  // namespace blockbox
