/*
 * Registers the world's step with the player's Physics phase and matches built-in primitives with
 * colliders.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Player.h"
#include "engine/core/SystemInstall.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
SystemInstall install;
}

void PhysicsSystem::Install() {
    // A second registration would step the world twice in each fixed step, so a failed Join ends
    // the call before AddSystem.
    if (!install.Join()) {
        return;
    }
    // The lambda reads fixedDeltaTime on each run, so a changed value applies from the next step.
    Player::AddSystem(FramePhase::Physics,
                      [] { PhysicsWorld::Get().Step(Time::fixedDeltaTime()); });
}

bool PhysicsSystem::installed() {
    return install.joined();
}

// Adds a collider without looking for an existing one, so calling it twice adds a second.
void PhysicsSystem::AddPrimitiveCollider(GameObject& object, PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            object.AddComponent<BoxCollider>();
            break;
        case PrimitiveType::Sphere:
            object.AddComponent<SphereCollider>();
            break;
        case PrimitiveType::Capsule:
            object.AddComponent<CapsuleCollider>();
            break;
        case PrimitiveType::Cylinder:
            // The built-in cylinder is 2 high with radius 0.5, like the capsule.
            object.AddComponent<CapsuleCollider>();
            break;
        case PrimitiveType::Quad:
        case PrimitiveType::Plane:
            // Takes the mesh of the object's MeshFilter, when the renderer added one.
            object.AddComponent<MeshCollider>();
            break;
    }
}

}  // namespace engine
