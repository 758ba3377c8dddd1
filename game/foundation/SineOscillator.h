#pragma once
// Bobs and sways its object along sine waves about the pose it had at start. The offsets
// are absolute, so the object never drifts however long it runs.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class SineOscillator : public engine::Behaviour {
public:
    void Start() override;
    // Advances by the fixed time step whatever message runs it.
    void FixedUpdate() override;

    // One step: time grows by fixedDeltaTime * speed and the pose is set.
    void Step();
    // The offsets at the current time.
    engine::Vector3 PositionOffset() const;
    engine::Vector3 RotationOffset() const;

    bool local = false;
    engine::Vector3 startPosition;
    engine::Vector3 startEuler;
    engine::Vector3 startLocalPosition;
    engine::Vector3 startLocalEuler;
    engine::Vector3 positionAmplitude;
    engine::Vector3 positionFrequency = engine::Vector3(1, 1, 1);
    // Degrees.
    engine::Vector3 rotationAmplitude;
    engine::Vector3 rotationFrequency = engine::Vector3(1, 1, 1);
    float speed = 1.0f;
    float time = 0.0f;

private:
    bool recorded_ = false;
};

}  // namespace blockbox
