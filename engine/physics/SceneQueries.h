#pragma once
// Engine side: the casts and overlaps behind Physics, with filters the components need
// (a character controller leaves itself out, a vehicle its own body).
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

class btConvexShape;

namespace engine {

class Collider;
class Rigidbody;

namespace queries {

struct Filter {
    int layerMask = ~0;
    bool triggers = true;
    const Collider* exclude = nullptr;
    const Rigidbody* excludeBody = nullptr;

    bool Accepts(const Collider& collider) const;
};

// `direction` must be unit length. Hits carry collider, transform and rigid body.
bool RaycastClosest(const Vector3& origin, const Vector3& direction, float maxDistance,
                    const Filter& filter, RaycastHit& hit);
// The nearest hit on each collider, nearest first.
std::vector<RaycastHit> RaycastEvery(const Vector3& origin, const Vector3& direction,
                                     float maxDistance, const Filter& filter);
// A convex shape swept from `origin` along `direction`; `distance` is how far it travelled.
// With `skipStartRadius` >= 0, colliders closer than that to the origin at the start are
// left out (sphere casts ignore what they start inside).
std::vector<RaycastHit> Sweep(const btConvexShape& shape, const Quaternion& rotation,
                              const Vector3& origin, const Vector3& direction, float maxDistance,
                              const Filter& filter, bool every, float skipStartRadius = -1.0f);
// Colliders whose broadphase boxes overlap the box.
std::vector<Collider*> BoxCandidates(const Vector3& min, const Vector3& max);

}  // namespace queries
}  // namespace engine
