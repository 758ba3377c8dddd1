/*
 * Scales a random point of the unit sphere by wanderRadius, so wanderTarget lies within that
 * distance of startPosition.
 */
#include "game/foundation/IdleDrift.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace blockbox {

void IdleDrift::Start() {
    startPosition = gameObjectPtr()->transformPtr()->position();
    wanderTarget = startPosition + engine::Random::insideUnitSphere() * wanderRadius;
}

}  // namespace blockbox
