/*
 * Finds the collider under the pointer with one raycast; passing Ignore keeps triggers out even
 * when Physics::queriesHitTriggers is true.
 */
#include "engine/physics/PhysicsPicking.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

Ref<Collider> PhysicsPicking::PickCollider(const Ray& ray, float maxDistance) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, Physics::kDefaultRaycastLayers,
                          QueryTriggerInteraction::Ignore)) {
        return {};
    }
    return hit.collider;
}

}  // namespace engine
