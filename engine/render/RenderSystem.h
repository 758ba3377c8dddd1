#pragma once
// Hooks the render library into the engine (idempotent): the render pass in
// FramePhase::Render, particle simulation after Update, PNG/JPEG loaders for Resources
// (a Texture2D, and a full-image Sprite under the same path), and the primitive factory
// of GameObject::CreatePrimitive (MeshFilter + MeshRenderer with the built-in mesh and
// the default material, then the collider hook if one is set).
#include "engine/core/GameObject.h"

namespace engine {

class RenderSystem {
public:
    static void Install();
    static bool installed();

    // Called by the primitive factory after the renderer is added (physics adds a
    // collider matching the shape). Null clears it.
    static void SetPrimitiveColliderHook(GameObject::PrimitiveFactory hook);

    // The material primitives get: the lit shader, white.
    static Ref<class Material> defaultMaterial();
};

}  // namespace engine
