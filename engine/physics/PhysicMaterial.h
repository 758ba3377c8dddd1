#pragma once
// Surface properties of a collider. Read whenever two colliders start touching, so changes
// apply to new contacts.
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class PhysicMaterial : public Object {
public:
    explicit PhysicMaterial(NewKey key);
    PhysicMaterial(const PhysicMaterial&) = delete;
    PhysicMaterial(NewKey key, std::string name);

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    // 0 keeps no energy in a bounce, 1 keeps all of it.
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // How two values combine under a rule; when the two rules differ, the later one in
    // the order Average, Minimum, Multiply, Maximum wins.
    static float Combine(float a, float b, PhysicMaterialCombine ruleA,
                         PhysicMaterialCombine ruleB);
};

}  // namespace engine
