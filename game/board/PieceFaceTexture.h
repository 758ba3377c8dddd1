#pragma once
// Gives a piece one of six pictures of the 4 x 4 face atlas by mapping its mesh's uvs into
// one cell: cell c is column c mod 4, row c div 4 counted from the top. Pieces of the kinds
// with a face texture carry it; a new piece draws its cell at random, a rebuilt one gets
// its recorded cell.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"

namespace blockbox {

class PieceFaceTexture : public engine::Behaviour {
public:
    static constexpr int cellsInUse = 6;

    void Awake() override;
    // cell = a random integer from 0 to 5.
    virtual void PickRandomCell();
    virtual void SetCell(int c);
    virtual int GetCell() const;
    // Remaps the uvs the mesh holds now into the cell (again on a second call).
    virtual void ApplyCell();

    // Where a uv lands in a cell.
    static engine::Vector2 MapIntoCell(const engine::Vector2& uv, int cell);

    // ---- fields ----
    std::vector<engine::Vector2> uvs;
    engine::Ref<engine::Mesh> mesh;
    engine::Ref<engine::MeshFilter> meshFilter;
    int cell = 0;
};

}  // namespace blockbox
