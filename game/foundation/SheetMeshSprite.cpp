/*
 * Turns a sheet and frame name into the frame shown on the quad mesh. Start prepares the mesh
 * before its first Refresh.
 */
#include "game/foundation/SheetMeshSprite.h"

namespace blockbox {

void SheetMeshSprite::Start() {
    PrepareMesh();
    Refresh();
}

void SheetMeshSprite::ShowEntry(const SheetFrameRef& entry) {
    // Both names change before the one Refresh, so a new frame name is not looked up in the old
    // sheet.
    sheetName = entry.sheetName;
    frameName = entry.frameName;
    Refresh();
}

engine::Ref<SheetMeshSprite> SheetMeshSprite::FindOrAdd(engine::GameObject& object) {
    engine::Ref<SheetMeshSprite> sprite = object.GetComponent<SheetMeshSprite>();
    if (!sprite) {
        sprite = object.AddComponent<SheetMeshSprite>();
        sprite->PrepareMesh();
    }
    return sprite;
}

void SheetMeshSprite::Refresh() {
    SetFrame(GetFrameFromSheet(frameName));
}

}  // namespace blockbox
