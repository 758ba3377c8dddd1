/*
 * Moves an object by adding sine offsets to a recorded pose. Start records the world and local
 * poses once, and each fixed update advances the clock and writes start pose plus offset. Since
 * both poses are kept, `local` can be switched while running.
 */
#include "game/foundation/SineOscillator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace blockbox {

using engine::Vector3;

namespace {

// Each axis is independent and its angle is in radians: amplitude 2 and frequency 1 peak at 2 when
// time is about 1.57, and repeat about every 6.28.
Vector3 Wave(const Vector3& amplitude, const Vector3& frequency, float time) {
    return Vector3(amplitude.x * std::sin(time * frequency.x),
                   amplitude.y * std::sin(time * frequency.y),
                   amplitude.z * std::sin(time * frequency.z));
}

}  // namespace

void SineOscillator::Start() {
    // A re-enabled oscillator keeps the pose of its first start.
    if (recorded_) {
        return;
    }
    recorded_ = true;
    const engine::Transform* own = gameObjectPtr()->transformPtr();
    startPosition = own->position();
    startEuler = own->eulerAngles();
    startLocalPosition = own->localPosition();
    startLocalEuler = own->localEulerAngles();
}

void SineOscillator::FixedUpdate() {
    Step();
}

void SineOscillator::Step() {
    // Speed scales the clock's growth, not the angle itself, so changing it midway alters the pace
    // without making the pose jump.
    time += engine::Time::fixedDeltaTime() * speed;
    engine::Transform* own = gameObjectPtr()->transformPtr();
    if (local) {
        own->SetLocalPosition(startLocalPosition + PositionOffset());
        own->SetLocalEulerAngles(startLocalEuler + RotationOffset());
    } else {
        own->SetPosition(startPosition + PositionOffset());
        own->SetEulerAngles(startEuler + RotationOffset());
    }
}

Vector3 SineOscillator::PositionOffset() const {
    return Wave(positionAmplitude, positionFrequency, time);
}

Vector3 SineOscillator::RotationOffset() const {
    return Wave(rotationAmplitude, rotationFrequency, time);
}

}  // namespace blockbox
