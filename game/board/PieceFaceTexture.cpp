/*
 * Moves a piece's mesh uvs into one cell of the face atlas. PickRandomCell or SetCell only stores
 * the cell number; nothing shows on the piece until ApplyCell reads that number and rewrites the
 * uvs.
 */
#include "game/board/PieceFaceTexture.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace blockbox {

void PieceFaceTexture::Awake() {
    meshFilter = GetComponent<engine::MeshFilter>();
    if (meshFilter && meshFilter->sharedMesh()) {
        mesh = meshFilter->mesh();
        uvs = mesh->uv();
    }
}

void PieceFaceTexture::PickRandomCell() {
    cell = engine::Random::Range(0, cellsInUse);
}

void PieceFaceTexture::SetCell(int c) {
    cell = c;
}

int PieceFaceTexture::GetCell() const {
    return cell;
}

engine::Vector2 PieceFaceTexture::MapIntoCell(const engine::Vector2& uv, int c) {
    // Cell 5 is column 1, row 1, so uv (0, 0) lands at (0.25, 0.5) and uv (1, 1) at (0.5, 0.75).
    // Rows count down from the top while v grows upward, hence the subtraction from 1.
    const int column = c % 4;
    const int row = c / 4;
    return {column * 0.25f + 0.25f * uv.x, 1.0f - row * 0.25f - 0.25f + 0.25f * uv.y};
}

void PieceFaceTexture::ApplyCell() {
    if (!meshFilter) {
        meshFilter = GetComponent<engine::MeshFilter>();
    }
    if (!meshFilter) {
        throw engine::NullReferenceException("PieceFaceTexture on '" + gameObject()->name +
                                             "' needs a MeshFilter");
    }
    // The piece's own copy: painting one piece leaves the shared mesh alone.
    mesh = meshFilter->mesh();
    uvs = mesh->uv();
    for (engine::Vector2& uv : uvs) {
        uv = MapIntoCell(uv, cell);
    }
    mesh->SetUV(uvs);
}

}  // namespace blockbox
