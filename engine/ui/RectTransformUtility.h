#pragma once
// Screen points against RectTransforms. A null camera means a screen-space overlay
// canvas (world units are pixels); otherwise the point is cast through the camera onto
// the rectangle's plane.
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Component;
class RectTransform;

class RectTransformUtility {
public:
    static bool RectangleContainsScreenPoint(const Ref<RectTransform>& rect,
                                             const Vector2& screenPoint,
                                             const Ref<Camera>& camera = nullptr);
    // The point on the rectangle's plane in its local space; false when the plane is
    // not hit (seen edge-on, or behind the camera).
    static bool ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect,
                                                   const Vector2& screenPoint,
                                                   const Ref<Camera>& camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const Ref<RectTransform>& rect,
                                                   const Vector2& screenPoint,
                                                   const Ref<Camera>& camera, Vector3& worldPoint);
    static Vector2 WorldToScreenPoint(const Ref<Camera>& camera, const Vector3& worldPoint);
    static Ray ScreenPointToRay(const Ref<Camera>& camera, const Vector2& screenPoint);

    // The camera pointer events on this component's canvas come through: null for
    // overlay canvases, the canvas's world camera (or the main one) for world space.
    static Camera* EventCameraFor(const Component& component);
    static bool ScreenPointToLocal(const RectTransform& rect, const Vector2& screenPoint,
                                   const Camera* camera, Vector2& localPoint);

    // Raw-pointer forms for the engine's own use.
    static bool ScreenPointToWorld(const RectTransform& rect, const Vector2& screenPoint,
                                   const Camera* camera, Vector3& worldPoint, float* distance);
};

}  // namespace engine
