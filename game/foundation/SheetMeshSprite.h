#pragma once
// A mesh showing one sheet frame chosen by name. After changing `sheetName` or
// `frameName`, call UpdateFrame.
#include <string>

#include "engine/core/GameObject.h"
#include "game/foundation/SheetFrameRef.h"
#include "game/foundation/SpriteQuadMesh.h"

namespace blockbox {

class SheetMeshSprite : public SpriteQuadMesh {
public:
    void Start() override;

    std::string frameName;

    // Shows `frameName` of the current sheet (the whole texture when either is missing).
    virtual void Refresh();
    void UpdateFrame() { Refresh(); }
    // Shows the entry's frame of its sheet.
    void ShowEntry(const SheetFrameRef& entry);

    // The mesh sprite on `object`; one is added when there is none, with its mesh copy
    // made at once so no frame is ever set on the shared source mesh.
    static engine::Ref<SheetMeshSprite> FindOrAdd(engine::GameObject& object);
};

}  // namespace blockbox
