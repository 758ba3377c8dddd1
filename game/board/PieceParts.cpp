/*
 * Maps a kind number to the places in its prefab where meshes and the animator belong, and puts
 * the meshes there. AssignMeshes takes the layout from MeshLayoutOf, walks to the parts by the
 * names PartName builds and sets each filter's shared mesh. The switch tables must agree with the
 * prefabs, since a part that is not found ends in an exception.
 */
#include "game/board/PieceParts.h"

#include <stdexcept>

#include "engine/mesh/MeshFilter.h"
#include "game/board/BoardObjectNames.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;

// Animated part paths, by kind.
constexpr const char* kPartGroupPath = N::partGroupName;
// Aliases that let AnimatedPartPath return pointers to constant strings, which callers need not
// free.
constexpr const char* kAnimatedPath = N::animatedChildName;
constexpr const char* kWalkerPath = BoardNames::placedFigureChildName;
constexpr const char* kCollectorPath = BoardNames::collectingFigureChildName;

// The text in `what` opens the error message, so callers pass a description that names the object.
engine::MeshFilter& FilterOf(engine::GameObject& object, const std::string& what) {
    auto filter = object.GetComponent<engine::MeshFilter>();
    if (!filter) {
        throw std::runtime_error(what + " has no MeshFilter");
    }
    return *filter;
}

// Turns a missing child into an exception naming both parent and part, so the callers can use the
// reference without a test.
engine::GameObject& ChildOf(engine::GameObject& parent, const std::string& name) {
    auto child = parent.transformPtr()->Find(name);
    if (!child) {
        throw std::runtime_error("'" + parent.name + "' has no part '" + name + "'");
    }
    return *child->gameObjectPtr();
}

}  // namespace

// partCount is the number of meshes AssignMeshes will read. It can differ from the number of
// coloured parts: kind 8 has two mesh parts, but its row in PieceKinds lists one colour part.
// Kinds not named here get no meshes.
PieceMeshLayout PieceParts::MeshLayoutOf(int kind) {
    switch (kind) {
        case 0:
        case 1:
        case 3:
        case 9:
        case 11:
        case 12:
        case 15:
        case 26:
        case 27:
        case 28:
            return {MeshLayout::Own, 1};
        case 7:
        case 13:
        case 21:
            return {MeshLayout::NamedChild, 1};
        case 6:
        case 8:
        case 14:
        case 18:
            return {MeshLayout::Parts, 2};
        case 2:
        case 10:
        case 16:
        case 17:
            return {MeshLayout::Parts, 3};
        case 23:
            return {MeshLayout::Parts, 6};
        case 24:
            return {MeshLayout::Parts, 19};
        case 25:
            return {MeshLayout::Parts, 58};
        default:
            return {MeshLayout::None, 0};
    }
}

// Indices start at 0 and the names at 1, so index 2 ends in "3". Kind 14 departs from this only
// for index 0; its index 1 ends in "2" as usual.
std::string PieceParts::PartName(int kind, int index) {
    if (kind == 14 && index == 0) {
        return BoardNames::kind14Name;
    }
    return N::partNamePrefix + std::to_string(index + 1);
}

void PieceParts::AssignMeshes(engine::GameObject& piece, int kind,
                              const std::vector<engine::Ref<engine::Mesh>>& meshes) {
    const PieceMeshLayout layout = MeshLayoutOf(kind);
    // Checked before the first filter is touched, so a list that is too short leaves the piece
    // unchanged. Surplus meshes are ignored, and a kind without meshes passes with an empty list.
    if (static_cast<int>(meshes.size()) < layout.partCount) {
        throw std::runtime_error("kind " + std::to_string(kind) + " needs " +
                                 std::to_string(layout.partCount) +
                                 " meshes, the controller holds " + std::to_string(meshes.size()));
    }
    switch (layout.layout) {
        case MeshLayout::None:
            return;
        case MeshLayout::Own:
            FilterOf(piece, "'" + piece.name + "'").SetSharedMesh(meshes[0]);
            return;
        case MeshLayout::NamedChild: {
            engine::GameObject& child = ChildOf(piece, N::partGroupName);
            FilterOf(child, "part '" + child.name + "'").SetSharedMesh(meshes[0]);
            return;
        }
        case MeshLayout::Parts: {
            // The meshes are matched to the parts by position: meshes[0] goes to the first part
            // name, meshes[1] to the second. If a later part is missing, the earlier ones already
            // have their mesh when the exception leaves.
            engine::GameObject& group = ChildOf(piece, N::partGroupName);
            for (int i = 0; i < layout.partCount; ++i) {
                engine::GameObject& part = ChildOf(group, PartName(kind, i));
                FilterOf(part, "part '" + part.name + "'").SetSharedMesh(meshes[i]);
            }
            return;
        }
    }
}

// For the first group of kinds the animated child is the part group itself, the same object that
// holds or carries their meshes. The figure kinds use the child names that PieceKinds lists as
// their figure child.
const char* PieceParts::AnimatedPartPath(int kind) {
    switch (kind) {
        case 6:
        case 7:
        case 16:
        case 17:
        case 18:
        case 21:
            return kPartGroupPath;
        case 19:
        case 30:
            return kAnimatedPath;
        case 20:
        case 31:
        case 32:
        case 34:
            return kWalkerPath;
        case 22:
        case 33:
            return kCollectorPath;
        default:
            return nullptr;
    }
}

}  // namespace blockbox
