#pragma once
// What a ray or sphere cast found.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    // Where the ray met the surface (for a sphere cast: the contact point).
    Vector3 point;
    // Unit surface normal in world space, facing the ray.
    Vector3 normal;
    // Along the ray from its origin (for a sphere cast: how far the sphere travelled).
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Transform> transform;
    // The collider's attached rigid body, if any.
    Ref<Rigidbody> rigidbody;
    // For a concave mesh collider: index of the hit triangle in the mesh's triangle list
    // (its corners are triangles[3 * i], [3 * i + 1], [3 * i + 2]); -1 for other shapes.
    int triangleIndex = -1;
    // Weights of the hit triangle's three corners at the hit point (mesh colliders only).
    Vector3 barycentricCoordinate;
};

}  // namespace engine
