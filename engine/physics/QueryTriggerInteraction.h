#pragma once
// Whether a query reports trigger colliders.
namespace engine {

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says (true unless the game changes it)
    Ignore,
    Collide,
};

}  // namespace engine
