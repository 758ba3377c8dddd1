/*
 * Redirects the mesh accessors of the base class to the shared mesh of the skinned renderer.
 */
#include "game/foundation/SheetSkinnedSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace blockbox {

using namespace engine;

Ref<Mesh> SheetSkinnedSprite::GetSourceMesh() {
    // Captured once, so the first call must come before SetCurrentMesh replaces the renderer's
    // mesh.
    if (!sourceMesh) {
        sourceMesh = GetCurrentMesh();
    }
    return sourceMesh;
}

Ref<Mesh> SheetSkinnedSprite::GetCurrentMesh() const {
    return GetComponent<SkinnedMeshRenderer>()->sharedMesh();
}

void SheetSkinnedSprite::SetCurrentMesh(const Ref<Mesh>& mesh) {
    GetComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
}

}  // namespace blockbox
