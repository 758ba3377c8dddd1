#pragma once
// The meshes of every piece kind, built once from simple solids (PieceMeshBuilder), and the
// sizes the prefabs are made to.
//
// - Part meshes: what the persistent controller holds per kind and what the attach and the
//   rebuild put on a new piece's parts, in part order (the own mesh, the named child's
//   mesh, or Part1, Part2, ... in the part group).
// - Fixed meshes: the meshes built into the prefabs of kinds the controller holds none for
//   (the lamp, the flag, the figures, the free piece), in the order the prefab uses them.
//
// Every mesh begins with its pick box in the standard cube layout; colour meshes carry a
// second uv set.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"

namespace blockbox {

class PieceMeshes {
public:
    PieceMeshes() = delete;

    // The piece's half size in the world: the attach table's for the kinds it names, and
    // the size the figures and extras are made to for the others.
    static engine::Vector3 HalfSize(int kind);
    // The local scale a piece of the kind carries (non-unit for the scaled kinds).
    static engine::Vector3 LocalScale(int kind);
    // HalfSize divided by LocalScale: the half size of the kind's meshes.
    static engine::Vector3 MeshHalfSize(int kind);

    static const std::vector<engine::Ref<engine::Mesh>>& PartMeshes(int kind);
    static const std::vector<engine::Ref<engine::Mesh>>& FixedMeshes(int kind);
    // Whether part `index` of the kind shows the palette colour (the others keep the
    // colours they were made with).
    static bool PartTakesPalette(int kind, int index);
    // The start piece's mesh: kind 0's, showing face-atlas cell 0.
    static engine::Ref<engine::Mesh> StartPieceMesh();
    // The box every piece is picked and measured by (a collider of exactly the standard
    // cube's 12 triangles), in mesh units.
    static engine::Ref<engine::Mesh> PickBox(int kind);

    // One mesh reference of the persistent controller, in its declaration order; kind -1
    // marks the references the board does not use.
    struct ControllerSlot {
        int kind = -1;
        int part = 0;
        engine::Ref<engine::Mesh> mesh;
    };
    static std::vector<ControllerSlot> ControllerOrder();
};

}  // namespace blockbox
