#pragma once
// A SheetMeshSprite on a skinned mesh: the meshes are the skinned renderer's.
#include "game/foundation/SheetMeshSprite.h"

namespace blockbox {

class SheetSkinnedSprite : public SheetMeshSprite {
public:
    engine::Ref<engine::Mesh> GetSourceMesh() override;
    engine::Ref<engine::Mesh> GetCurrentMesh() const override;
    void SetCurrentMesh(const engine::Ref<engine::Mesh>& mesh) override;
};

}  // namespace blockbox
