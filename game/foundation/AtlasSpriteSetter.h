#pragma once
// Switches the mesh sprite on its object to another sheet (by alias) and frame; with
// `swapMaterial` the renderer takes the new sheet's material too.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/foundation/SheetMeshSprite.h"

namespace blockbox {

class AtlasSpriteSetter : public engine::Behaviour {
public:
    bool swapMaterial = true;

    // The sheet the alias names (none for an unknown alias, so the next refresh shows the
    // whole texture); the mesh is not refreshed here.
    void SetSprite(const std::string& alias);
    // Shows `frameName` of the current sheet at once.
    void SetFrame(const std::string& frameName);

private:
    SheetMeshSprite& MeshSprite();

    engine::Ref<SheetMeshSprite> meshSprite_;
};

}  // namespace blockbox
