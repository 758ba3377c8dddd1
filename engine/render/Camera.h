#pragma once
// A view of the scene: the render pass draws every enabled camera in depth order into
// its target (the screen or a render texture). Conversions between world, viewport
// (0..1, origin bottom-left) and screen pixels work without a GL context.
//
// The camera looks along its transform's +z (left-handed world, y up); its view matrix
// is Scale(1, 1, -1) * worldToLocal, and projections are OpenGL-style.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/ComponentList.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // ---- settings (plain state) ----
    // Lower depth renders first.
    float depth = 0.0f;
    // There is no sky: Skybox clears to the background colour like SolidColor.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 0.0f);
    // Layers drawn (bit per GameObject layer).
    int cullingMask = -1;
    bool orthographic = false;
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The part of the target drawn into, in 0..1.
    Rect rect = Rect(0, 0, 1, 1);
    // Null renders to the screen.
    Ref<RenderTexture> targetTexture;
    // Kept for callers; culling is by layer and frustum only.
    bool useOcclusionCulling = true;
    bool allowHDR = false;
    bool allowMSAA = false;

    // ---- the cameras ----
    // The first enabled camera tagged "MainCamera", or null.
    static Ref<Camera> main();
    // Enabled cameras in render order (depth, then creation).
    static std::vector<Ref<Camera>> allCameras();
    static int allCamerasCount();
    // The camera being rendered now (inside its pass), else null.
    static Ref<Camera> current();

    // ---- target size ----
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // The target's full size (the screen's, or the target texture's).
    int targetWidth() const;
    int targetHeight() const;
    // Width over height of the viewport, unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();

    // ---- matrices ----
    Matrix4x4 projectionMatrix() const;
    // Fixes the projection until ResetProjectionMatrix.
    void SetProjectionMatrix(const Matrix4x4& projection);
    void ResetProjectionMatrix();
    bool hasCustomProjection() const { return customProjection_; }
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // The six frustum planes (left, right, bottom, top, near, far), normals inwards.
    std::array<Plane, 6> frustumPlanes() const;

    // ---- conversions ----
    // Screen points are pixels from the bottom-left of the target; z is the distance in
    // world units in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    // Renders this camera now (even when disabled); nothing without a GL context.
    void Render();

    void OnActivated() override;
    void OnDeactivated() override;

    // Pipeline side.
    static const std::vector<Camera*>& activeCameras();
    std::uint64_t joinOrder() const { return listSlot_.sequence; }

private:
    friend class detail::ComponentList<Camera>;
    bool customProjection_ = false;
    Matrix4x4 projection_ = Matrix4x4::identity();
    bool customAspect_ = false;
    float aspect_ = 1.0f;
    detail::ListSlot listSlot_;
};

}  // namespace engine
