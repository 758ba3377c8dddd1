#pragma once
// Where each kind's meshes go in its prefab and which part carries its animator: the
// layout the attach, the rebuild and the capture share with the piece prefabs.
//
// Mesh parts sit in the part group (BoardObjectNames::partGroupName) and are named
// "Part1", "Part2", ...; kind 14's first part bears the kind's own name.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"

namespace blockbox {

enum class MeshLayout {
    None,        // no meshes of its own (figures, extras)
    Own,         // one mesh on the piece's own filter
    NamedChild,  // one mesh on the part group itself
    Parts,       // partCount meshes on the parts inside the part group
};

struct PieceMeshLayout {
    MeshLayout layout = MeshLayout::None;
    int partCount = 0;
};

class PieceParts {
public:
    PieceParts() = delete;

    static PieceMeshLayout MeshLayoutOf(int kind);
    // The name of mesh part `index` (from 0) of a kind.
    static std::string PartName(int kind, int index);
    // Puts the kind's meshes on its parts (as shared meshes: each piece copies them when it
    // paints). Throws std::runtime_error naming the missing part or mesh.
    static void AssignMeshes(engine::GameObject& piece, int kind,
                             const std::vector<engine::Ref<engine::Mesh>>& meshes);
    // The path (from the piece) of the child whose AnimatorDriver a new piece resets, or
    // null for kinds without one.
    static const char* AnimatedPartPath(int kind);
};

}  // namespace blockbox
