/*
 * Turns the object by speed times frame time: 90 degrees per second over 0.02 seconds is 1.8
 * degrees.
 */
#include "game/foundation/Rotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace blockbox {

void Rotator::Update() {
    gameObjectPtr()->transformPtr()->Rotate(speed * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace blockbox
