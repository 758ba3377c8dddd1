/*
 * Maps a mesh's texture coordinates onto one frame's rectangle in the atlas. PrepareMesh comes
 * first: it puts a private copy on the filter or, in shared mode, saves the coordinates for
 * OnDestroy. SetFrame then scales from the source coordinates and shifts the result. The static
 * changedMeshes list tells all components which shared meshes are already altered.
 */
#include "game/foundation/SpriteQuadMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/render/MeshFilter.h"
#include "game/foundation/FoundationMediaNames.h"

namespace blockbox {

using namespace engine;

namespace {

bool EndsWithCopySuffix(const std::string& name) {
    const std::string suffix = FoundationMediaNames::spriteMeshCopySuffix;
    // The name must be longer than the suffix, which also keeps the subtraction below from
    // wrapping around.
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void SpriteQuadMesh::OnDestroy() {
    if (!shareMesh || !savedUv) {
        return;
    }
    if (Ref<Mesh> current = GetCurrentMesh()) {
        current->SetUV(*savedUv);
    }
    if (sourceMesh) {
        sourceMesh->SetUV(*savedUv);
    }
    // Empties the list for all components, so the next SetFrame in shared mode may change a mesh
    // again.
    changedMeshes.clear();
}

bool SpriteQuadMesh::Changed(const Ref<Mesh>& mesh) {
    return mesh &&
           std::find(changedMeshes.begin(), changedMeshes.end(), mesh) != changedMeshes.end();
}

Ref<Mesh> SpriteQuadMesh::GetSourceMesh() {
    // The first mesh seen is kept for good, so this has to run before a copy is put on the filter,
    // or the copy would pass for the source.
    if (!sourceMesh) {
        sourceMesh = GetCurrentMesh();
    }
    return sourceMesh;
}

Ref<Mesh> SpriteQuadMesh::GetCurrentMesh() const {
    return GetComponent<MeshFilter>()->sharedMesh();
}

void SpriteQuadMesh::SetCurrentMesh(const Ref<Mesh>& mesh) {
    GetComponent<MeshFilter>()->SetSharedMesh(mesh);
}

SheetPtr SpriteQuadMesh::CurrentSheet() const {
    return SheetRegistry::GetSheet(sheetName);
}

void SpriteQuadMesh::PrepareMesh() {
    if (shareMesh) {
        Ref<Mesh> source = GetSourceMesh();
        // Coordinates are saved only while unaltered; otherwise teardown would restore a frame's
        // coordinates instead of the original ones.
        if (!Changed(source) && !Changed(GetCurrentMesh()) && source) {
            savedUv = source->uv();
        }
        SetCurrentMesh(source);
        return;
    }
    // The comparison with the source protects it from being destroyed, even if its own name ends
    // in the suffix.
    if (Ref<Mesh> current = GetCurrentMesh();
        current && current != GetSourceMesh() && EndsWithCopySuffix(current->name)) {
        DestroyImmediate(current);
    }
    Ref<Mesh> source = GetSourceMesh();
    Ref<Mesh> copy = CloneMesh(source);
    copy->name = source->name + FoundationMediaNames::spriteMeshCopySuffix;
    SetCurrentMesh(copy);
}

void SpriteQuadMesh::SetFrame(const SheetFramePtr& frame) {
    Rect r(0, 0, 1, 1);
    if (frame && frame->rotated()) {
        const Rect& uv = frame->uv();
        // A rotated frame is laid out so that OffsetUv's quarter turn lands it in place. For x
        // 0.5, y 0.25, width 0.25, height 0.125 this gives (-0.375, 0.5, 0.125, 0.25). Corner (0,
        // 0) shifts to (-0.375, 0.5) and turns to (0.5, 0.375), the frame's top left in the atlas.
        r = Rect(-uv.y - uv.height, uv.x, uv.height, uv.width);
        rotatedUv = true;
    } else if (frame) {
        r = frame->uv();
        rotatedUv = false;
    }
    if (shareMesh) {
        Ref<Mesh> source = GetSourceMesh();
        // In shared mode the source itself is rewritten, so a second pass would scale scaled
        // values: 0.5 twice gives 0.25.
        if (Changed(source) || Changed(GetCurrentMesh())) {
            return;
        }
        changedMeshes.push_back(source);
    }
    // Scaling must come first, since it overwrites every coordinate and would discard an earlier
    // offset.
    ScaleUv(r.width, r.height);
    OffsetUv(r.x, r.y);
}

SheetFramePtr SpriteQuadMesh::GetFrameFromSheet(const std::string& name) const {
    SheetPtr sheet = CurrentSheet();
    if (!sheet || !sheet->FindFrame(name)) {
        return nullptr;
    }
    return sheet->GetFrame(name);
}

void SpriteQuadMesh::ScaleUv(float sx, float sy) {
    if (!GetCurrentMesh()) {
        SetCurrentMesh(GetSourceMesh());
        PrepareMesh();
    }
    Ref<Mesh> current = GetCurrentMesh();
    const std::vector<Vector2>& source = GetSourceMesh()->uv();
    // Filled completely before it is stored, because source and current are the same mesh in
    // shared mode. Vertices without a source coordinate stay at zero.
    std::vector<Vector2> uv(static_cast<std::size_t>(current->vertexCount()), Vector2::zero());
    for (std::size_t i = 0; i < uv.size() && i < source.size(); ++i) {
        uv[i] = Vector2(source[i].x * sx, source[i].y * sy);
    }
    current->SetUV(std::move(uv));
}

void SpriteQuadMesh::OffsetUv(float ox, float oy) {
    Ref<Mesh> current = GetCurrentMesh();
    std::vector<Vector2> uv = current->uv();
    for (Vector2& point : uv) {
        point = Vector2(point.x + ox, point.y + oy);
        if (rotatedUv) {
            point = Vector2(point.y, -point.x);
        }
    }
    current->SetUV(std::move(uv));
}

Ref<Mesh> SpriteQuadMesh::CloneMesh(const Ref<Mesh>& source) {
    Ref<Mesh> copy = New<Mesh>();
    copy->SetVertices(source->vertices());
    copy->SetTriangles(source->triangles());
    copy->SetUV(source->uv());
    copy->SetNormals(source->normals());
    copy->SetColors(source->colors32());
    copy->SetTangents(source->tangents());
    copy->name = source->name;
    copy->SetBoneWeights(source->boneWeights());
    copy->SetBindposes(source->bindposes());
    return copy;
}

}  // namespace blockbox
