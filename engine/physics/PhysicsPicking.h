#pragma once
// What the pointer is over, for OnMouseDown and friends.
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"

namespace engine {

class Collider;

class PhysicsPicking {
public:
    // The nearest non-trigger collider along the ray with the default layer mask (so not
    // layer 2), or null.
    static Ref<Collider> PickCollider(const Ray& ray, float maxDistance = Mathf::Infinity);
};

}  // namespace engine
