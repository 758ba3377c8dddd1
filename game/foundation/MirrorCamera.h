#pragma once
// Makes a surface look like a mirror: a second camera, a child of this object, always
// stands at the reflection of the main camera across a plane (through `plane`'s position,
// normal chosen by `axis`), renders first and is seen through the main camera, which
// then clears only its depth. The mirror camera's projection is the main camera's,
// flipped left to right, so its triangles arrive with reversed winding: InvertCullingOn
// on it turns the engine's inverted culling on for its pass (the engine undoes it after
// every camera's pass), InvertCullingOff on the main camera keeps it off there.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace blockbox {

class MirrorCamera : public engine::Behaviour {
public:
    static constexpr const char* mirrorObjectName = "MirrorCamera";

    void LateUpdate() override;

    // ---- fields ----
    // 0 (and any value not listed) -forward, 1 forward, 2 -up, 3 up, 4 -right, 5 right.
    int axis = 0;
    // Lies on the mirror plane; this object when unset.
    engine::Ref<engine::GameObject> plane;
    engine::Ref<engine::Camera> mainCamera;
    // Take Camera::main() every frame.
    bool followMain = false;
    engine::Ref<engine::Camera> mirrorCamera;
    int mainCullingMask = -1;
    int mirrorCullingMask = -1;
    // 1: the mirror camera's near plane starts at the mirror; else the main camera's.
    int nearMode = 1;
    float nearOffset = 0.0f;
    float nearFactor = 1.0f;

    // ---- vector operations ----
    static engine::Vector3 GetAxis(const engine::Transform& transform, int axis);
    static engine::Vector3 Project(const engine::Vector3& v, const engine::Vector3& n);
    static engine::Vector3 Reflect(const engine::Vector3& v, const engine::Vector3& n);
    static engine::Vector3 MirrorPoint(const engine::Vector3& p, const engine::Vector3& planePoint,
                                       const engine::Vector3& n);

private:
    void CreateMirrorCamera();
    void PlaceMirrorCamera();
};

}  // namespace blockbox
