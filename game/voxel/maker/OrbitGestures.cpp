#include "game/voxel/maker/OrbitGestures.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;

namespace blockbox {

void OrbitGestures::Update() {
    if (!orbitCamera || !orbitCamera->pointerA || !orbitCamera->pointerB) {
        return;
    }
    ModelOrbitCamera& camera = *orbitCamera;
    if (Input::touchCount() >= 2) {
        const Vector2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
        camera.pointerA->transform()->SetPosition(Vector3(a.x, a.y, 0));
        camera.pointerB->transform()->SetPosition(Vector3(b.x, b.y, 0));
        if (!pinching_) {
            // No jump on the first frame: the spread starts where the fingers are.
            camera.lastPointerA = Vector3(a.x, a.y, 0);
            camera.lastPointerB = Vector3(b.x, b.y, 0);
            pinching_ = true;
        }
        camera.usePointerObjects = true;
        camera.pointerPinch = true;
        return;
    }
    if (pinching_) {
        pinching_ = false;
        camera.pointerPinch = false;
        settle_ = settleSeconds;
    }
    if (Input::GetAxis(MakerNames::scrollAxisName) != 0.0f) {
        settle_ = settleSeconds;
    }
    // The distance eases only while the pointer-object step runs: keep it on a moment
    // after the gesture, unless a finger wants to orbit.
    if (settle_ > 0.0f && Input::touchCount() == 0) {
        settle_ -= Time::deltaTime();
        camera.usePointerObjects = true;
        settling_ = true;
    } else if (settling_) {
        settle_ = 0.0f;
        settling_ = false;
        camera.usePointerObjects = false;
    }
}

}  // namespace blockbox
