#pragma once
// A paint volume: mesh points inside it are forced onto one rig node. Made from a box or a
// sphere collider.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"

namespace engine {
class BoxCollider;
class SphereCollider;
}  // namespace engine

namespace blockbox {

struct WeightPaint1 {
    int node = 0;
    engine::Bounds bounds;               // world centre and size
    float sphereRadius = -1.0f;          // -1 for a box
    engine::Quaternion inverseRotation;  // of the box's world rotation; identity for a sphere
    bool priority = false;
    std::optional<std::vector<std::string>> meshesToProcessExactGONames;  // none: every mesh

    static WeightPaint1 FromBox(const engine::BoxCollider& box);
    static WeightPaint1 FromSphere(const engine::SphereCollider& sphere);

    bool ContainsPoint(const engine::Vector3& p) const;
};

}  // namespace blockbox
