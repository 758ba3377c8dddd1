/*
 * Turns input into a wanted rotation and distance, moves the current ones part of the way there,
 * and derives the camera's position from them and the target. Init has to run first, as it
 * supplies a missing target and takes the starting angles from the camera's own transform. Place
 * follows Orbit in a frame, because it needs the new rotation. The last pointer positions link one
 * frame to the next.
 */
#include "game/voxel/maker/ModelOrbitCamera.h"

#include <cmath>

#include "engine/core/NullReferenceException.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;

namespace blockbox {

namespace {

Vector3 PositionOf(const Ref<GameObject>& pointer) {
    if (!pointer) {
        throw NullReferenceException("ModelOrbitCamera: a pointer object is missing");
    }
    return pointer->transform()->position();
}

}  // namespace

void ModelOrbitCamera::Init() {
    if (!target) {
        target = GameObject::Create(MakerNames::orbitTargetName)->transform();
    }
    currentDistance = desiredDistance = distance;
    const Ref<Transform> own = transform();
    position = own->position();
    rotation = currentRotation = desiredRotation = own->rotation();
    xDeg = Vector3::Angle(Vector3::right(), own->right());
    yDeg = Vector3::Angle(Vector3::up(), own->up());
    Place();
}

// Shifts by one turn only beyond a full circle, then clamps: with limits -80 and 80, 370 becomes
// 10, but 350 becomes 80.
float ModelOrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return Mathf::Clamp(angle, min, max);
}

// Steps back from the target along the view direction, so a larger distance moves the camera away
// without turning it.
void ModelOrbitCamera::Place() {
    position =
        target->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);
    transform()->SetPosition(position);
}

void ModelOrbitCamera::Orbit(Vector2 delta) {
    xDeg += delta.x * xSpeed * rotateFactor;
    yDeg -= rotateFactor * (delta.y * ySpeed);
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = Quaternion::Euler(yDeg, xDeg, 0.0f);
    currentRotation = transform()->rotation();
    // At 0.02 s a frame and dampening 5 this covers 0.1 of the remaining turn; the clamp keeps a
    // long frame from overshooting.
    rotation = Quaternion::Lerp(currentRotation, desiredRotation,
                                Mathf::Clamp01(Time::deltaTime() * zoomDampening));
    transform()->SetRotation(rotation);
}

Vector2 ModelOrbitCamera::PointerADelta() const {
    const Vector3 now = PositionOf(pointerA);
    return Vector2(now.x - lastPointerA.x, now.y - lastPointerA.y);
}

void ModelOrbitCamera::Update() {
    if (!target) {
        return;
    }
    if (touchOrbit && !usePointerObjects) {
        if (Input::touchCount() == 1) {
            const Touch touch = Input::GetTouch(0);
            if (touch.phase == TouchPhase::Moved) {
                Orbit(touch.deltaPosition);
            }
        }
        Place();
        return;
    }
    if (!usePointerObjects) {
        return;
    }
    const float dt = Time::deltaTime();
    if (pointerPinch) {
        const float previous = (lastPointerA - lastPointerB).magnitude();
        const float current = (PositionOf(pointerA) - PositionOf(pointerB)).magnitude();
        // Spreading the pointers zooms in: 10 units further apart at 0.02 s, rate 40 and distance
        // 5 adds 0.01 * (-10 * 0.02 * 40) * 5 = -0.4.
        desiredDistance +=
            pinchFactor * ((previous - current) * dt * zoomRate) * std::fabs(desiredDistance);
    } else if (pointerRotate) {
        // Zero stands for no earlier position; without this the first delta would be the pointer's
        // whole position and the view would jump.
        if (lastPointerA == Vector3::zero()) {
            lastPointerA = PositionOf(pointerA);
        }
        Orbit(PointerADelta());
    } else if (pointerPan) {
        const Vector2 delta = PointerADelta();
        // The target takes the camera's rotation so that its own right axis is the screen's; the
        // minus signs move it against the drag.
        target->SetRotation(transform()->rotation());
        target->Translate(Vector3::right() * (-delta.x * panSpeed * panFactor), Space::Self);
        target->Translate(transform()->up() * (-delta.y * panSpeed * panFactor), Space::World);
    }
    desiredDistance -=
        Input::GetAxis(MakerNames::scrollAxisName) * dt * zoomRate * std::fabs(desiredDistance);
    // Zoom steps are multiplied by the distance itself, so a distance of 0 would freeze them; a
    // positive minDistance prevents that.
    desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    currentDistance =
        Mathf::Lerp(currentDistance, desiredDistance, Mathf::Clamp01(dt * zoomDampening));
    Place();
    // Stored after use, so the next frame measures one frame's movement. All three pointers must
    // exist in this mode, as PositionOf throws otherwise.
    lastPointerA = PositionOf(pointerA);
    lastPointerB = PositionOf(pointerB);
    lastPointerC = PositionOf(pointerC);
}

}  // namespace blockbox
