/*
 * Shows a frame by picking an entry, giving this object's renderer the sheet's material and
 * passing the entry to the mesh sprite. That sprite is found or added on first need, then cached.
 */
#include "game/foundation/SheetRendererSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/foundation/SheetShaderList.h"

namespace blockbox {

using namespace engine;

SheetMeshSprite& SheetRendererSprite::MeshSprite() {
    if (!meshSprite) {
        meshSprite = SheetMeshSprite::FindOrAdd(*gameObjectPtr());
    }
    return *meshSprite;
}

void SheetRendererSprite::ShowFrame(int index) {
    Renderer& renderer = *GetComponent<Renderer>();
    const SheetFrameRef* entry = SheetFrameRef::Pick(entries, index, renderer);
    // Without an entry, the return comes before the material or mesh is set here.
    if (!entry) {
        return;
    }
    renderer.SetSharedMaterial(SheetShaderList::LoadMaterial(entry->sheetName));
    MeshSprite().ShowEntry(*entry);
}

}  // namespace blockbox
