#pragma once
// Shows one frame of a sprite sheet on the object's mesh by rewriting its texture
// coordinates: a mesh whose coordinates span 0 to 1 (a quad) then shows exactly that
// frame of the atlas, turned upright when the frame is stored rotated.
//
// Copy mode (the default) works on a private copy of the object's mesh, named after the
// source mesh plus FoundationMediaNames::spriteMeshCopySuffix; preparing again destroys
// the earlier copy. Shared mode (`shareMesh`) changes the source mesh itself: the first
// SetFrame from any component changes it, later ones leave it alone, and the component's
// teardown puts the saved coordinates back.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "game/foundation/Sheet.h"
#include "game/foundation/SheetRegistry.h"

namespace blockbox {

class SpriteQuadMesh : public engine::Behaviour {
public:
    void OnDestroy() override;

    // ---- fields ----
    std::string sheetName;
    // The mesh the object had before any change; taken on first use and kept.
    engine::Ref<engine::Mesh> sourceMesh;
    // The frame last set is stored rotated in the atlas.
    bool rotatedUv = false;
    bool shareMesh = false;
    // The source mesh's coordinates, saved before the first change in shared mode.
    std::optional<std::vector<engine::Vector2>> savedUv;
    // Meshes whose coordinates a component changed in shared mode.
    static inline std::vector<engine::Ref<engine::Mesh>> changedMeshes;

    // ---- mesh handling (the mesh filter's shared mesh; overridable) ----
    virtual void PrepareMesh();
    virtual engine::Ref<engine::Mesh> GetSourceMesh();
    virtual engine::Ref<engine::Mesh> GetCurrentMesh() const;
    virtual void SetCurrentMesh(const engine::Ref<engine::Mesh>& mesh);
    virtual SheetPtr CurrentSheet() const;

    // Shows `frame`; null shows the whole texture.
    void SetFrame(const SheetFramePtr& frame);
    // The frame of the current sheet, or null (GetFrame's warning when the sheet exists
    // but has no such frame).
    SheetFramePtr GetFrameFromSheet(const std::string& name) const;
    void ScaleUv(float sx, float sy);
    void OffsetUv(float ox, float oy);
    // A new mesh with the vertices, triangles, first coordinates, normals, colours,
    // tangents, name, bone weights and bind poses of `source`.
    static engine::Ref<engine::Mesh> CloneMesh(const engine::Ref<engine::Mesh>& source);

private:
    static bool Changed(const engine::Ref<engine::Mesh>& mesh);
};

}  // namespace blockbox
