/*
 * Prepares a snow box once, in Start: it clears the local rotation and takes a mesh from the
 * parent's SnowArea, or keeps its own if there is none.
 */
#include "game/figures/SnowPatch.h"

#include "engine/core/GameObject.h"

using namespace engine;

namespace blockbox {

void SnowPatch::Start() {
    transform()->SetLocalRotation(Quaternion::identity());
    Transform* parent = transform()->parentPtr();
    area = parent ? parent->gameObjectPtr()->GetComponent<SnowArea>() : Ref<SnowArea>();
    meshFilter = GetComponent<MeshFilter>();
    if (meshFilter && area) {
        meshFilter->SetSharedMesh(area->GetNextMesh());
    }
    SetEnabled(false);
}

}  // namespace blockbox
