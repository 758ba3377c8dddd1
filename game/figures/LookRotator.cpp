/*
 * Adds look input up into two target rotations, yaw for the character and pitch for the camera,
 * then writes them to the transforms at once or through a slerp. Begin copies the current
 * rotations and has to run before the first ApplyLook, and again after other code turns either
 * transform, or the next ApplyLook brings the old direction back.
 */
#include "game/figures/LookRotator.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/figures/FigureNames.h"
#include "game/figures/InputRegistry.h"

using namespace engine;

namespace blockbox {

void LookRotator::Begin(const Transform& character, const Transform& camera) {
    bodyTargetRotation = character.localRotation();
    viewTargetRotation = camera.localRotation();
}

Quaternion LookRotator::ClampPitch(Quaternion q, float minAngle, float maxAngle) {
    // For a pure x rotation, dividing by w leaves x as the tangent of half the pitch: x 0.5 is
    // about 53 degrees, and a limit of 45 writes back about 0.414.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angle = 2.0f * 57.29578f * std::atan(q.x);
    angle = std::clamp(angle, minAngle, maxAngle);
    q.x = std::tan(0.008726646f * angle);
    return q;
}

void LookRotator::ApplyLook(Transform& character, Transform& camera) {
    const float yaw = InputRegistry::GetAxis(FigureNames::lookXInputName) * turnSensitivity;
    const float pitch = InputRegistry::GetAxis(FigureNames::lookYInputName) * pitchSensitivity;
    bodyTargetRotation = bodyTargetRotation * Quaternion::Euler(0.0f, yaw, 0.0f);
    viewTargetRotation = viewTargetRotation * Quaternion::Euler(-pitch, 0.0f, 0.0f);
    if (clampPitch) {
        viewTargetRotation = ClampPitch(viewTargetRotation, minPitch, maxPitch);
    }
    if (smoothing) {
        // The step grows with frame time: at rate 5, a 0.02 s frame covers a tenth of the
        // remaining turn.
        const float t = smoothRate * Time::deltaTime();
        character.SetLocalRotation(
            Quaternion::Slerp(character.localRotation(), bodyTargetRotation, t));
        camera.SetLocalRotation(Quaternion::Slerp(camera.localRotation(), viewTargetRotation, t));
    } else {
        character.SetLocalRotation(bodyTargetRotation);
        camera.SetLocalRotation(viewTargetRotation);
    }
    RefreshPointerLock();
}

void LookRotator::SetPointerLock(bool value) {
    lockPointer = value;
    // The cursor is freed here because RefreshPointerLock returns early once lockPointer is false.
    if (!value) {
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
    }
}

void LookRotator::RefreshPointerLock() {
    if (!lockPointer) {
        return;
    }
    // Escape is tested first, so it wins if both are released in one frame.
    if (Input::GetKeyUp(KeyCode::Escape)) {
        pointerLocked = false;
    } else if (Input::GetMouseButtonUp(0)) {
        pointerLocked = true;
    }
    Cursor::SetLockState(pointerLocked ? CursorLockMode::Locked : CursorLockMode::None);
    Cursor::SetVisible(!pointerLocked);
}

}  // namespace blockbox
