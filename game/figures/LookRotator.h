#pragma once
// Turns the walk rig left and right and its camera up and down from the two look axes,
// with an optional pitch clamp and smoothing, and keeps the cursor locked while looking:
// Escape frees it, a click locks it again.
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace blockbox {

class LookRotator {
public:
    void Begin(const engine::Transform& character, const engine::Transform& camera);
    void ApplyLook(engine::Transform& character, engine::Transform& camera);
    void SetPointerLock(bool value);
    void RefreshPointerLock();
    // The rotation about x kept within [minAngle, maxAngle] degrees (left unnormalised).
    static engine::Quaternion ClampPitch(engine::Quaternion q, float minAngle, float maxAngle);

    float turnSensitivity = 2.0f;
    float pitchSensitivity = 2.0f;
    bool clampPitch = true;
    float minPitch = -90.0f;
    float maxPitch = 90.0f;
    bool smoothing = false;
    float smoothRate = 5.0f;
    bool lockPointer = true;
    engine::Quaternion bodyTargetRotation;
    engine::Quaternion viewTargetRotation;
    bool pointerLocked = true;
};

}  // namespace blockbox
