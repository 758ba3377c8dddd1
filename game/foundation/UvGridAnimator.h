#pragma once
// Animates one face of a cube-laid-out mesh (vertices 4 to 7) through the cells of a
// 4 x 4 grid texture, one cell per 1 / fps seconds on the game clock; every other vertex
// samples (0, 0). Four short rays around the tile find which sides touch a neighbour,
// written into the face's secondary coordinates so the shader can draw edges only there:
// u = 0.1 (side 2) + 0.2 (side 3), v = 0.1 (side 0) + 0.2 (side 1).
//
// The face's corners are 6 top-left, 4 top-right, 5 bottom-left and 7 bottom-right; sides
// 0 to 3 are its top, bottom, left and right edges. TileMesh is a unit cube laid out so.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace blockbox {

class UvGridAnimator : public engine::Behaviour {
public:
    static constexpr float cellStep = 0.25f;
    static constexpr float probeLength = 0.6f;

    void Start() override;
    void Update() override;

    // ---- fields ----
    int columns = 4;
    int rows = 4;
    float fps = 10.0f;
    // Set in the scene; no operation uses it.
    engine::Ref<engine::GameObject> target;
    int cell = 0;
    engine::Ref<engine::Mesh> mesh;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector2> uv2;
    std::array<bool, 4> neighbours{};

    // A unit cube whose top face is vertices 4 to 7 in the corner order above.
    static engine::Ref<engine::Mesh> TileMesh();

    // The cell at `time` seconds.
    int CellAt(float time) const;
    // Writes the cell's corners into vertices 4 to 7 of `uv` and (0, 0) elsewhere.
    void PlaceCell(int number);
    // Casts the four probes and fills `neighbours`.
    void ProbeNeighbours();
    // Writes the neighbour code into vertices 4 to 7 of `uv2` and (0, 0) elsewhere.
    void PlaceNeighbourCode();
};

}  // namespace blockbox
