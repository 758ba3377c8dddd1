/*
 * Turns the acceleration reading into a value each frame and sends it where output.target says: to
 * an axis state, or, scaled by the screen width, to a pointer coordinate. The axis state is made
 * only in OnEnable and only for target 0, so a component enabled with another target has no state
 * to write if it is switched to 0 later.
 */
#include "game/figures/TiltAxis.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/figures/InputRegistry.h"

namespace blockbox {

void TiltAxis::OnEnable() {
    if (output.target == 0) {
        axisState = std::make_shared<InputAxisState>(output.boundAxis);
        InputRegistry::AddAxis(axisState);
    }
}

float TiltAxis::TiltValue(const engine::Vector3& a, int axisChoice, float maxAngle, float offset) {
    float angle = 0.0f;
    // A zero reading has no direction, so the angle stays 0, without the offset, and gives the
    // middle value 0.
    if (a != engine::Vector3::zero() && (axisChoice == 0 || axisChoice == 1)) {
        const float side = axisChoice == 0 ? a.x : a.z;
        angle = std::atan2(side, -a.y) * 57.29578f + offset;
    }
    // With a limit of 25, an angle of 12.5 lies 0.75 of the way along and returns 0.5.
    return engine::Mathf::InverseLerp(-maxAngle, maxAngle, angle) * 2.0f - 1.0f;
}

void TiltAxis::Update() {
    const float v =
        TiltValue(engine::Input::acceleration(), tiltAxisChoice, maxTiltAngle, angleOffset);
    const float pixels = v * static_cast<float>(engine::Screen::width());
    switch (output.target) {
        case 0:
            if (axisState) {
                axisState->SetValue(v);
            }
            break;
        case 1:
            InputRegistry::SetPointerX(pixels);
            break;
        case 2:
            InputRegistry::SetPointerY(pixels);
            break;
        case 3:
            InputRegistry::SetPointerZ(pixels);
            break;
        default:
            break;
    }
}

void TiltAxis::OnDisable() {
    if (axisState) {
        axisState->Unregister();
    }
}

}  // namespace blockbox
