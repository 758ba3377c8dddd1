/*
 * Puts the shared atlas material on an object's renderer, leaving alone an object that has no
 * renderer or already uses that material.
 */
#include "game/foundation/AtlasFrameAuthoring.h"

#include "engine/render/Renderer.h"
#include "game/foundation/SharedAtlasMaterial.h"

namespace blockbox {

void AtlasFrameAuthoring::UseSharedMaterial(engine::GameObject& object) {
    engine::Ref<engine::Renderer> renderer = object.GetComponent<engine::Renderer>();
    engine::Ref<engine::Material> material = SharedAtlasMaterial::Material();
    if (renderer && renderer->sharedMaterial() != material) {
        renderer->SetSharedMaterial(material);
    }
}

}  // namespace blockbox
