#pragma once
// Hooks the physics world into the frame loop: one simulation step of
// Time::fixedDeltaTime() in every fixed step, after FixedUpdate. Queries work without it
// (they bring colliders up to date themselves); rigid bodies only move once it is installed.
// Needs no window, GL context or renderer.
#include "engine/core/GameObject.h"

namespace engine {

class PhysicsSystem {
public:
    // Safe to call more than once.
    static void Install();
    static bool installed();
    // Gives a built-in primitive its usual collider: a box for the cube, a sphere, a
    // capsule for the capsule and the cylinder, a mesh collider (on the MeshFilter's mesh)
    // for quads and planes. For the renderer's primitive factory to call
    // (RenderSystem::SetPrimitiveColliderHook).
    static void AddPrimitiveCollider(GameObject& object, PrimitiveType type);
};

}  // namespace engine
