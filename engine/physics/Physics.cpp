/*
 * Answers ray, sphere and overlap queries and passes gravity and stepping on to the shared
 * PhysicsWorld. Ray and sphere casts go through ValidRay, which rejects bad input and makes the
 * direction unit length, then MakeFilter, and end in the queries functions. OverlapSphere instead
 * gathers candidates from a box and measures each one itself. Bad query input gives a quiet false
 * or empty list, while SetGravity logs a warning.
 */
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SceneQueries.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {
namespace {

// UseGlobal is resolved on each call, so a change to Physics::queriesHitTriggers applies from the
// next query. Ignore matches neither test and leaves triggers out.
queries::Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
    queries::Filter filter;
    filter.layerMask = layerMask;
    filter.triggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return filter;
}

using geometry::Finite;

// Fills unit even when it returns false, so callers must check the result first. Distances then
// count in world units whatever the direction's length: (0, 0, 5) becomes (0, 0, 1). An infinite
// maxDistance passes; zero, negative and NaN fail the last comparison.
bool ValidRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit) {
    unit = direction.normalized();
    return Finite(origin) && Finite(unit) && !(unit == Vector3::zero()) && maxDistance > 0.0f;
}

// Leaves hit untouched when the ray is rejected, so it may still hold old values after a false.
bool Closest(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!ValidRay(origin, direction, maxDistance, unit)) {
        return false;
    }
    return queries::RaycastClosest(origin, unit, maxDistance, MakeFilter(layerMask, triggers), hit);
}

std::vector<RaycastHit> SphereSweep(const Vector3& origin, float radius, const Vector3& direction,
                                    float maxDistance, int layerMask,
                                    QueryTriggerInteraction triggers, bool every) {
    Vector3 unit;
    // Written as a negated >= so that a NaN radius is turned away along with negative ones; radius
    // < 0 would let NaN through.
    if (!ValidRay(origin, direction, maxDistance, unit) || !(radius >= 0.0f)) {
        return {};
    }
    // A radius of 0 is allowed but sweeps as a sphere of 0.0001, so Bullet gets a shape with some
    // size; Sweep is also told the radius asked for.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return queries::Sweep(sphere, Quaternion::identity(), origin, unit, maxDistance,
                          MakeFilter(layerMask, triggers), every, radius);
}

}  // namespace

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    // Infinity or NaN would be handed to Bullet and to the bodies that use gravity, so the old
    // value stays in force.
    if (!Finite(gravity)) {
        Debug::LogWarning("Physics.gravity: ignored a value that is not a finite number");
        return;
    }
    PhysicsWorld::Get().SetGravity(gravity);
}

// ---- rays ------------------------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Closest(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Closest(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Closest(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Closest(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!ValidRay(origin, direction, maxDistance, unit)) {
        return {};
    }
    return queries::RaycastEvery(origin, unit, maxDistance, MakeFilter(layerMask, triggers));
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The length doubles as the limit: from (0, 0, 0) to (0, 3, 4) the ray runs 5 units. Equal
    // points give length 0, which ValidRay rejects, so the result is false.
    Vector3 along = end - start;
    return Closest(start, along, hit, along.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

// ---- sweeps and overlaps ---------------------------------------------------------------

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits =
        SphereSweep(origin, radius, direction, maxDistance, layerMask, triggers, false);
    // On a miss, hit keeps whatever it held before.
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               int layerMask, QueryTriggerInteraction triggers) {
    return SphereSweep(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, true);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius,
                                                  int layerMask, QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> result;
    if (!(radius >= 0.0f)) {
        return result;
    }
    queries::Filter filter = MakeFilter(layerMask, triggers);
    // The box encloses the sphere but reaches further at its corners: with radius 2 a corner lies
    // about 3.46 away, so candidates still need the distance test below.
    Vector3 reach(radius, radius, radius);
    std::vector<std::pair<float, Collider*>> inside;
    for (Collider* collider : queries::BoxCandidates(position - reach, position + reach)) {
        if (!filter.Accepts(*collider)) {
            continue;
        }
        float distance = (collider->ClosestPointOnShape(position) - position).magnitude();
        // Touching counts: a distance equal to the radius is kept.
        if (distance <= radius) {
            inside.emplace_back(distance, collider);
        }
    }
    // Compares distances only, so pointer values don't decide the order; equal distances keep the
    // order of the candidates.
    std::stable_sort(inside.begin(), inside.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : inside) {
        result.emplace_back(entry.second);
    }
    return result;
}

// Costs as much as OverlapSphere, sort included, since it builds the full list.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

// ---- simulation ------------------------------------------------------------------------

void Physics::SyncTransforms() {
    // Returns at once when a sync or the simulation part of a step is already running.
    PhysicsWorld::Get().Sync();
}

void Physics::Simulate(float step) {
    // A step of zero or less is ignored. Otherwise this syncs, simulates and dispatches contacts
    // before returning, on top of the steps PhysicsSystem runs if installed.
    PhysicsWorld::Get().Step(step);
}

}  // namespace engine
