#pragma once
// The device's tilt as a named axis or a pointer coordinate: plus or minus maxTiltAngle
// degrees map to -1 to 1.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/figures/InputAxisState.h"

namespace blockbox {

struct TiltMapping {
    // 0 named axis, 1 pointer x, 2 pointer y, 3 pointer z.
    int target = 0;
    std::string boundAxis;
};

class TiltAxis : public engine::Behaviour {
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The tilt value (-1 to 1) of an acceleration reading.
    static float TiltValue(const engine::Vector3& acceleration, int axisChoice, float maxAngle,
                           float offset);

    TiltMapping output;
    int tiltAxisChoice = 0;
    float maxTiltAngle = 25.0f;
    float angleOffset = 0.0f;
    std::shared_ptr<InputAxisState> axisState;
};

}  // namespace blockbox
