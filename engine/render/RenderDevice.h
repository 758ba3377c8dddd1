#pragma once
// The OpenGL side of rendering: whether a context exists, the current target, and the
// draw helpers the cameras, GL and Graphics share. Only the render pass, explicit
// Render() calls and captures reach it; without a context everything here is skipped.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;

class RenderDevice {
public:
    static bool hasContext();
    // The window calls these around the life of its GL context.
    static void ContextCreated();
    static void ContextLost();
    // Grows with every new context, so GPU copies made for an older one are remade.
    static std::uint32_t contextGeneration();

    // The material GL immediate drawing uses (Material::SetPass).
    static void SetImmediateMaterial(const Ref<Material>& material);
    static const Ref<Material>& immediateMaterial();
};

}  // namespace engine
