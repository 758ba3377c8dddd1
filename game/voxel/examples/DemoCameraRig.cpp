/*
 * Glides a camera towards a clamped offset from its target and eases it to a fixed angle for the
 * chosen view. Each Update picks the goal from viewMode, moves, then reads zoom and the view key,
 * so a switch shows from the next update.
 */
#include "game/voxel/examples/DemoCameraRig.h"

#include "engine/core/Engine.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/voxel/examples/ExampleNames.h"

namespace blockbox {

using namespace engine;

namespace {
Vector3 Clamp(const Vector3& v, const Vector3& low, const Vector3& high) {
    return {Mathf::Clamp(v.x, low.x, high.x), Mathf::Clamp(v.y, low.y, high.y),
            Mathf::Clamp(v.z, low.z, high.z)};
}
}  // namespace

void DemoCameraRig::Update() {
    Ref<Transform> t = transform();
    Vector3 goal;
    if (viewMode == 0) {
        goal = Clamp(followTarget->position() + frontOffset, frontMin, frontMax);
        t->SetRotation(Quaternion::Lerp(t->rotation(), Quaternion::Euler(45, 0, 0), follow));
    } else if (viewMode == 1) {
        goal = Clamp(followTarget->position() + cornerOffset, cornerMin, cornerMax);
        t->SetRotation(Quaternion::Lerp(t->rotation(), Quaternion::Euler(45, 45, 0), follow));
    }
    // Covers a tenth of the remaining way per update, whatever the frame time: from 10 units away
    // it moves 1, then 0.9.
    t->SetPosition(Vector3::Lerp(t->position(), goal, follow));
    const float zoom = Input::GetAxis(ExampleNames::zoomAxis);
    if (Ref<Camera> camera = GetComponent<Camera>()) {
        // A larger orthographic size shows more of the scene, so a negative axis zooms out.
        if (zoom < 0) {
            camera->orthographicSize += zoomStep;
        } else if (zoom > 0) {
            camera->orthographicSize -= zoomStep;
        }
    }
    if (Input::GetKeyDown("space")) {
        viewMode = viewMode == 1 ? 0 : 1;
    }
}

}  // namespace blockbox
