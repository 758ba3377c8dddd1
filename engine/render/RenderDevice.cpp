#include "engine/render/RenderDevice.h"

#include "engine/render/Material.h"

namespace engine {

namespace {
bool gHasContext = false;
std::uint32_t gGeneration = 0;
Ref<Material>& ImmediateMaterialSlot() {
    static Ref<Material>* slot = new Ref<Material>();
    return *slot;
}
}  // namespace

bool RenderDevice::hasContext() {
    return gHasContext;
}

void RenderDevice::ContextCreated() {
    gHasContext = true;
    ++gGeneration;
}

void RenderDevice::ContextLost() {
    gHasContext = false;
    ImmediateMaterialSlot() = nullptr;
}

std::uint32_t RenderDevice::contextGeneration() {
    return gGeneration;
}

void RenderDevice::SetImmediateMaterial(const Ref<Material>& material) {
    ImmediateMaterialSlot() = material;
}

const Ref<Material>& RenderDevice::immediateMaterial() {
    return ImmediateMaterialSlot();
}

}  // namespace engine
