#pragma once
// A plane that follows its owner transform, kept in the owner's frame.
#include "engine/core/Transform.h"

namespace blockbox {

struct OwnershipPlane {
    engine::Ref<engine::Transform> owner;
    engine::Vector3 localPoint;
    engine::Quaternion localRotation;

    OwnershipPlane(const engine::Ref<engine::Transform>& planeOwner,
                   const engine::Vector3& worldPoint, const engine::Quaternion& worldRotation)
        : owner(planeOwner),
          localPoint(engine::Quaternion::Inverse(planeOwner->rotation()) *
                     (worldPoint - planeOwner->position())),
          localRotation(engine::Quaternion::Inverse(planeOwner->rotation()) * worldRotation) {}
};

}  // namespace blockbox
