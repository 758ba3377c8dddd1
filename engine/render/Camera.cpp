/*
 * Keeps the list of active cameras, derives each camera's viewport and matrices, converts points
 * between world, viewport and screen space, and starts rendering. Nothing derived is cached:
 * matrices are computed on request from the public fields, the transform and the target size,
 * unless a custom aspect or projection was set. The conversions build on each other, with screen
 * points passing through viewport space, where 0 to 1 spans the camera's pixel rectangle. Cameras
 * enter and leave the shared list on activation and deactivation, and Render records which one is
 * current.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/GeometryUtility.h"
#include "engine/render/GL.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {
// Allocated once and not destroyed, so cameras that go away during program exit can still remove
// themselves.
detail::ComponentList<Camera>& cameras() {
    static auto* list = new detail::ComponentList<Camera>();
    return *list;
}
// Returns a reference to the pointer so that Render and the destructor can change it in place.
Camera*& CurrentSlot() {
    static Camera* current = nullptr;
    return current;
}
}  // namespace

// Copies the settings, including a custom aspect or projection, but not listSlot_: the slot
// belongs to the original's place in the list, and the copy gets its own in OnActivated.
Camera::Camera(const Camera& other)
    : Component(other),
      depth(other.depth),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      cullingMask(other.cullingMask),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      rect(other.rect),
      targetTexture(other.targetTexture),
      useOcclusionCulling(other.useOcclusionCulling),
      allowHDR(other.allowHDR),
      allowMSAA(other.allowMSAA),
      customProjection_(other.customProjection_),
      projection_(other.projection_),
      customAspect_(other.customAspect_),
      aspect_(other.aspect_) {}

// Removes the camera even if OnDeactivated already did, so Remove has to cope with a slot no
// longer listed. Clearing the current slot keeps current() from handing out a destroyed camera.
Camera::~Camera() {
    cameras().Remove(listSlot_);
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
    }
}

void Camera::OnActivated() {
    cameras().Add(this, listSlot_);
}

void Camera::OnDeactivated() {
    cameras().Remove(listSlot_);
}

// ---- the cameras --------------------------------------------------------------------

const std::vector<Camera*>& Camera::activeCameras() {
    return cameras().items();
}

// Among active cameras tagged MainCamera the one with the lowest join order wins, wherever it
// stands in the list. The result is empty when there is none.
Ref<Camera> Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : cameras().items()) {
        if (camera->gameObjectPtr()->tag != "MainCamera") {
            continue;
        }
        if (!best || camera->joinOrder() < best->joinOrder()) {
            best = camera;
        }
    }
    return Ref<Camera>(best);
}

std::vector<Ref<Camera>> Camera::allCameras() {
    // Sorted as a copy, because items() is the live list. Lower depth comes first and equal depths
    // follow join order.
    std::vector<Camera*> sorted = cameras().items();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) {
            return a->depth < b->depth;
        }
        return a->joinOrder() < b->joinOrder();
    });
    return std::vector<Ref<Camera>>(sorted.begin(), sorted.end());
}

int Camera::allCamerasCount() {
    return static_cast<int>(cameras().size());
}

Ref<Camera> Camera::current() {
    return Ref<Camera>(CurrentSlot());
}

// ---- target size --------------------------------------------------------------------

int Camera::targetWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::targetHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth());
    const float h = static_cast<float>(targetHeight());
    // The viewport is clipped to the target.
    const float x0 = Mathf::Clamp01(rect.xMin()) * w;
    // Edges are clamped, not the size: with x = 0.75 and width 0.5 on a target 800 wide, the edges
    // are 600 and 800, so the viewport is 200 wide and not 400.
    const float y0 = Mathf::Clamp01(rect.yMin()) * h;
    const float x1 = Mathf::Clamp01(rect.xMax()) * w;
    const float y1 = Mathf::Clamp01(rect.yMax()) * h;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    if (customAspect_) {
        return aspect_;
    }
    const Rect pixels = pixelRect();
    // An empty viewport gives 1 instead of a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

// The value holds until ResetAspect; changes of target size or rect no longer affect the aspect.
void Camera::SetAspect(float aspect) {
    aspect_ = aspect;
    customAspect_ = true;
}

void Camera::ResetAspect() {
    customAspect_ = false;
}

// ---- matrices -----------------------------------------------------------------------

Matrix4x4 Camera::projectionMatrix() const {
    // A custom matrix is returned as it is, so field of view, clip planes, orthographic size and
    // aspect have no influence on it.
    if (customProjection_) {
        return projection_;
    }
    const float a = aspect();
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 at aspect 2 shows -10 to 10 across
        // and -5 to 5 upwards.
        const float h = orthographicSize;
        return Matrix4x4::Ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& projection) {
    projection_ = projection;
    customProjection_ = true;
}

void Camera::ResetProjectionMatrix() {
    customProjection_ = false;
}

// The scale flips z because the camera looks along its local +z while view space looks along -z. A
// point 3 units ahead has view z -3, which is why the conversions below negate view.z.
Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
           gameObjectPtr()->transformPtr()->worldToLocalMatrix();
}

// The inverse order of worldToCameraMatrix; the z flip is its own inverse, so the same scale
// serves here.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    return gameObjectPtr()->transformPtr()->localToWorldMatrix() *
           Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
}

std::array<Plane, 6> Camera::frustumPlanes() const {
    return GeometryUtility::CalculateFrustumPlanes(projectionMatrix() * worldToCameraMatrix());
}

// ---- conversions --------------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(position.x, position.y, position.z, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // With a perspective matrix, w is 0 for points in the camera's own plane. They have no
    // projection, so the viewport centre stands in for x and y.
    if (clip.w == 0.0f) {
        return Vector3(0.5f, 0.5f, -view.z);
    }
    // Maps -1..1 after the divide to 0..1. The z returned is the distance in front of the camera,
    // negative behind it, and not a clip depth.
    return Vector3((clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    // The view-space line through the point, from the near to the far plane; then the
    // point on it `position.z` in front of the camera. Interpolating in view space keeps
    // the precision a round trip through clip depth would lose.
    const Matrix4x4 inverseProjection = projectionMatrix().inverse();
    // Undoes the mapping of WorldToViewportPoint: viewport 0.5 becomes 0, the middle of clip
    // space.
    const float x = position.x * 2.0f - 1.0f;
    const float y = position.y * 2.0f - 1.0f;
    auto unproject = [&](float ndcZ) {
        const Vector4 v = inverseProjection * Vector4(x, y, ndcZ, 1.0f);
        return v.w != 0.0f ? Vector3(v.x / v.w, v.y / v.w, v.z / v.w) : Vector3(v.x, v.y, v.z);
    };
    const Vector3 nearPoint = unproject(-1.0f);
    const Vector3 farPoint = unproject(1.0f);
    const float span = farPoint.z - nearPoint.z;
    // With planes at 1 and 101 the ends lie at z -1 and -101; for position.z = 26, t is (-26 + 1)
    // / -100 = 0.25. It is not clamped, so distances outside the clip planes work too.
    const float t = span != 0.0f ? (-position.z - nearPoint.z) / span : 0.0f;
    const Vector3 view = Vector3::LerpUnclamped(nearPoint, farPoint, t);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect pixels = pixelRect();
    // An empty viewport divides by 1, which keeps the result finite.
    const float w = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return Vector3((position.x - pixels.x) / w, (position.y - pixels.y) / h, position.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect pixels = pixelRect();
    return Vector3(pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height,
                   position.z);
}

// The ray starts on the near plane and not at the camera's position. Taking a second point on the
// far plane gives the right direction for perspective and orthographic cameras alike.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(position.x, position.y, nearClipPlane));
    const Vector3 farPoint = ViewportToWorldPoint(Vector3(position.x, position.y, farClipPlane));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

// ---- rendering ----------------------------------------------------------------------

void Camera::Render() {
    // A pre-render handler may invert the culling for this camera's pass (a mirrored
    // view); it must not leak into the next camera or the overlays, also when the pass
    // throws.
    struct PassScope {
        // A reference to the shared slot, so the destructor writes the previous camera back there.
        // A Render called from within another one thus returns to the outer camera.
        Camera*& current;
        Camera* previous;
        bool invertCulling;
        ~PassScope() {
            current = previous;
            GL::invertCulling = invertCulling;
        }
    };
    Camera*& current = CurrentSlot();
    // Must be built before the slot is overwritten, because it saves the old camera and culling
    // flag.
    PassScope scope{current, current, GL::invertCulling};
    current = this;
    RenderPipeline::RenderCamera(*this);
}

}  // namespace engine
