/*
 * Steps the main texture offset by speed per update, not per second; an object without a renderer
 * or material is left alone.
 */
#include "game/foundation/TextureScroller.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace blockbox {

using namespace engine;

void TextureScroller::Update() {
    Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer || !renderer->sharedMaterial()) {
        return;
    }
    Ref<Material> material = renderer->material();
    material->SetMainTextureOffset(material->mainTextureOffset() + speed);
}

}  // namespace blockbox
