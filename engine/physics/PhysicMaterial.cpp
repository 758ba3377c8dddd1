/*
 * Settles two touching surfaces' friction or bounce into one value, using a single rule picked
 * from both sides.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

PhysicMaterial::PhysicMaterial(NewKey key) : Object(key) {}

PhysicMaterial::PhysicMaterial(NewKey key, std::string materialName) : PhysicMaterial(key) {
    name = std::move(materialName);
}

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine ruleA,
                              PhysicMaterialCombine ruleB) {
    // The enum's declaration order is the priority, so reordering it changes results: Average
    // against Multiply picks Multiply, turning 0.6 and 0.5 into 0.3.
    switch (std::max(ruleA, ruleB)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
        default:
            return (a + b) * 0.5f;
    }
}

}  // namespace engine
