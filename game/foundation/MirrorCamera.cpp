/*
 * Keeps a second camera at the main camera's mirror image. LateUpdate settles which main camera,
 * mirror camera and plane object to use, then PlaceMirrorCamera derives pose, near plane and
 * projection from them with the static vector helpers. The mirror camera is built once and kept in
 * a field, while its pose and lens are written anew each frame.
 */
#include "game/foundation/MirrorCamera.h"

#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "game/foundation/InvertCullingOff.h"
#include "game/foundation/InvertCullingOn.h"

namespace blockbox {

using namespace engine;

Vector3 MirrorCamera::GetAxis(const Transform& transform, int axis) {
    switch (axis) {
        case 1:
            return transform.forward();
        case 2:
            return -transform.up();
        case 3:
            return transform.up();
        case 4:
            return -transform.right();
        case 5:
            return transform.right();
        default:
            return -transform.forward();
    }
}

// The part of v along n, which need not have unit length.
Vector3 MirrorCamera::Project(const Vector3& v, const Vector3& n) {
    const Vector3 unit = n.normalized();
    return unit * Vector3::Dot(v, unit);
}

// Turns round the part of v along n: with n up, (1, 3, 0) becomes (1, -3, 0).
Vector3 MirrorCamera::Reflect(const Vector3& v, const Vector3& n) {
    return v - 2.0f * Project(v, n);
}

// Reflects the offset from planePoint: with the plane at height 1 and n up, height 4 becomes 1 - 3
// = -2.
Vector3 MirrorCamera::MirrorPoint(const Vector3& p, const Vector3& planePoint, const Vector3& n) {
    return planePoint + Reflect(p - planePoint, n);
}

void MirrorCamera::LateUpdate() {
    if (followMain) {
        mainCamera = Camera::main();
    } else if (!mainCamera) {
        // Filling an unset camera also sets followMain, so later frames fetch it again; a camera
        // assigned beforehand stays.
        mainCamera = Camera::main();
        if (mainCamera) {
            followMain = true;
        }
    }
    if (!mirrorCamera) {
        CreateMirrorCamera();
    }
    if (!plane) {
        plane = gameObject();
    }
    if (mainCamera && mirrorCamera && plane) {
        PlaceMirrorCamera();
    }
}

// Copies the clear flags before PlaceMirrorCamera sets the main camera's to Depth. Without a main
// camera the new one keeps its defaults.
void MirrorCamera::CreateMirrorCamera() {
    Ref<GameObject> object = GameObject::Create(mirrorObjectName);
    object->transformPtr()->SetParent(transform(), true);
    Ref<Camera> camera = object->AddComponent<Camera>();
    if (const Camera* main = mainCamera.get()) {
        camera->backgroundColor = main->backgroundColor;
        camera->clearFlags = main->clearFlags;
        camera->depth = main->depth - 0.1f;
        camera->nearClipPlane = main->nearClipPlane;
        camera->farClipPlane = main->farClipPlane;
        camera->fieldOfView = main->fieldOfView;
        camera->orthographicSize = main->orthographicSize;
        camera->orthographic = main->orthographic;
        camera->useOcclusionCulling = main->useOcclusionCulling;
    }
    mirrorCamera = camera;
}

void MirrorCamera::PlaceMirrorCamera() {
    GameObject& mainObject = *mainCamera->gameObjectPtr();
    GameObject& mirrorObject = *mirrorCamera->gameObjectPtr();
    if (!mainObject.GetComponent<InvertCullingOff>()) {
        mainObject.AddComponent<InvertCullingOff>();
    }
    if (!mirrorObject.GetComponent<InvertCullingOn>()) {
        mirrorObject.AddComponent<InvertCullingOn>();
    }
    mainCamera->cullingMask = mainCullingMask;
    mirrorCamera->cullingMask = mirrorCullingMask;
    mainCamera->clearFlags = CameraClearFlags::Depth;

    const Transform& planeTransform = *plane->transformPtr();
    const Transform& mainTransform = *mainObject.transformPtr();
    Transform& mirrorTransform = *mirrorObject.transformPtr();
    const Vector3 n = GetAxis(planeTransform, axis);
    const Vector3 planePoint = planeTransform.position();
    mirrorTransform.SetPosition(MirrorPoint(mainTransform.position(), planePoint, n));
    // A rotation cannot express a reflection, so forward and up are mirrored here and the sideways
    // flip is left to the projection.
    const Vector3 forward = Reflect(mainTransform.forward(), n).normalized();
    const Vector3 up = Reflect(mainTransform.up(), n).normalized();
    mirrorTransform.SetRotation(Quaternion::LookRotation(forward, up));

    float nearPlane = mainCamera->nearClipPlane;
    if (nearMode == 1) {
        // The distance from the mirrored camera to the plane: 3 units away with factor 1 and
        // offset 0 gives 3, which cuts off whatever lies between camera and mirror.
        nearPlane = Project(mirrorTransform.position() - planePoint, n).magnitude() * nearFactor +
                    nearOffset;
    }
    // The main camera's lens with the mirror's near plane, flipped left to right.
    mirrorCamera->ResetProjectionMatrix();
    mirrorCamera->nearClipPlane = nearPlane;
    mirrorCamera->farClipPlane = mainCamera->farClipPlane;
    mirrorCamera->fieldOfView = mainCamera->fieldOfView;
    mirrorCamera->orthographic = mainCamera->orthographic;
    mirrorCamera->orthographicSize = mainCamera->orthographicSize;
    mirrorCamera->SetAspect(mainCamera->aspect());
    // Reads the matrix built from the lens values just set. The reset above drops last frame's
    // flipped matrix, which would otherwise be flipped back here.
    mirrorCamera->SetProjectionMatrix(mirrorCamera->projectionMatrix() *
                                      Matrix4x4::Scale(Vector3(-1.0f, 1.0f, 1.0f)));
}

}  // namespace blockbox
