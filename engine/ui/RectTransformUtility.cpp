/*
 * Converts between screen points, world points and a rectangle's local space. A screen point
 * becomes a ray, the ray is met with the rectangle's plane, and the hit is taken into local space,
 * where it can be compared with rect(). A null camera means that world units are screen pixels, as
 * on an overlay canvas. EventCameraFor picks the camera, or null, that suits a component's canvas.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Ref<Camera>& camera, const Vector2& screenPoint) {
    if (Camera* view = camera.get()) {
        return view->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    }
    // Without a camera the ray runs straight along z through the pixel, starting at z -100.
    return Ray({screenPoint.x, screenPoint.y, -100.0f}, Vector3::forward());
}

bool RectTransformUtility::ScreenPointToWorld(const RectTransform& rect, const Vector2& screenPoint,
                                              const Camera* camera, Vector3& worldPoint,
                                              float* distance) {
    // The cameraless ray starts far back so that rectangles at strongly negative z still lie ahead
    // of it. The reported distance is then counted from that start.
    Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f})
                     : Ray({screenPoint.x, screenPoint.y, -100000.0f}, Vector3::forward());
    const Transform& transform = *rect.gameObjectPtr()->transformPtr();
    // The plane passes through the pivot and turns with the object. It has no borders, so a hit
    // may lie outside the rectangle; RectangleContainsScreenPoint adds that test.
    Plane plane(transform.rotation() * Vector3::back(), transform.position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) {
        // On a miss, worldPoint and distance keep whatever the caller had in them.
        return false;
    }
    worldPoint = ray.GetPoint(enter);
    if (distance) {
        *distance = enter;
    }
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const Ref<RectTransform>& rect,
                                                              const Vector2& screenPoint,
                                                              const Ref<Camera>& camera,
                                                              Vector3& worldPoint) {
    // A null rectangle counts as a miss, and the local point and containment queries inherit this
    // answer.
    if (!rect) {
        return false;
    }
    return ScreenPointToWorld(*rect, screenPoint, camera.get(), worldPoint, nullptr);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect,
                                                              const Vector2& screenPoint,
                                                              const Ref<Camera>& camera,
                                                              Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    // Local space has the pivot as its origin, the same as rect(), and undoes the object's
    // rotation and scale.
    Vector3 local = rect->gameObjectPtr()->transformPtr()->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const Ref<RectTransform>& rect,
                                                        const Vector2& screenPoint,
                                                        const Ref<Camera>& camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) {
        return false;
    }
    // Tested in local space, so a rotated rectangle is matched by its real shape and not by its
    // bounds on screen.
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Ref<Camera>& camera,
                                                 const Vector3& worldPoint) {
    if (Camera* view = camera.get()) {
        Vector3 screen = view->WorldToScreenPoint(worldPoint);
        return {screen.x, screen.y};
    }
    // With no camera, world x and y already are the pixel position and z is dropped.
    return {worldPoint.x, worldPoint.y};
}

Camera* RectTransformUtility::EventCameraFor(const Component& component) {
    auto canvas = component.gameObjectPtr()->GetComponentInParent<Canvas>();
    if (!canvas) {
        // Null stands both for no canvas above and for an overlay canvas; either way the
        // conversions here use their cameraless path.
        return nullptr;
    }
    // The root canvas decides, so a component under a nested canvas gets the camera of the
    // outermost one.
    Canvas* root = canvas->rootCanvas();
    if (root->isOverlay()) {
        return nullptr;
    }
    // A root that isn't an overlay and has no camera of its own uses the main camera.
    return root->worldCamera ? root->worldCamera.get() : Camera::main().get();
}

// The same conversion for callers holding a plain camera pointer, such as the one EventCameraFor
// returns. The rectangle is a reference, so there is no null check; localPoint is written only on
// a hit.
bool RectTransformUtility::ScreenPointToLocal(const RectTransform& rect, const Vector2& screenPoint,
                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorld(rect, screenPoint, camera, world, nullptr)) {
        return false;
    }
    Vector3 local = rect.gameObjectPtr()->transformPtr()->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

}  // namespace engine
