/*
 * Stores a sheet and a frame name in the mesh sprite of its own object. `SetSprite` resolves the
 * alias and may swap the material but leaves the mesh alone, while `SetFrame` refreshes it, so
 * call `SetSprite` first and `SetFrame` second to show a frame of the new sheet.
 */
#include "game/foundation/AtlasSpriteSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/SpriteAliasMap.h"

namespace blockbox {

SheetMeshSprite& AtlasSpriteSetter::MeshSprite() {
    // Looked up on first use and kept for later calls.
    if (!meshSprite_) {
        meshSprite_ = gameObject()->GetComponent<SheetMeshSprite>();
        if (!meshSprite_) {
            throw engine::NullReferenceException("AtlasSpriteSetter: no mesh sprite on " +
                                                 gameObject()->name);
        }
    }
    return *meshSprite_;
}

void AtlasSpriteSetter::SetSprite(const std::string& alias) {
    const std::string sheet = SpriteAliasMap::Resolve(alias);
    MeshSprite().sheetName = sheet;
    if (!swapMaterial) {
        return;
    }
    engine::Ref<engine::Material> material = engine::Resources::Load<engine::Material>(
        sheet + FoundationMediaNames::sheetMaterialSuffix);
    engine::Ref<engine::Renderer> renderer = gameObject()->GetComponent<engine::Renderer>();
    // Without a renderer only the sheet name changes; a material already in use is not assigned
    // again.
    if (renderer && renderer->sharedMaterial() != material) {
        renderer->SetSharedMaterial(material);
    }
}

void AtlasSpriteSetter::SetFrame(const std::string& frameName) {
    SheetMeshSprite& sprite = MeshSprite();
    sprite.frameName = frameName;
    sprite.UpdateFrame();
}

}  // namespace blockbox
