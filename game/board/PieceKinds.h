#pragma once
// The piece kinds: ids 0 to 3, 6 to 28 and 30 to 34 on the board, and 100 for the free
// piece. A piece object's kind follows from its name alone (compared exactly, case
// included); a free piece also carries the free-piece tag. Each kind says which part of it
// carries the palette colour, whether it has a face texture and which walking figure it
// carries.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace blockbox {

// Where a kind's palette colour lives.
enum class ColourPart {
    None,        // never coloured
    Own,         // the piece's own mesh
    Child,       // the mesh of the child colourChild
    Grandchild,  // the meshes of the colourParts inside colourChild
};

enum class PieceFigure { None, Placed, Collecting };

struct PieceKind {
    int id = 0;
    const char* name = "";
    ColourPart colourPart = ColourPart::None;
    bool faceTexture = false;
    PieceFigure figure = PieceFigure::None;
    // The child that is (Child) or holds (Grandchild) the colour part; null otherwise.
    const char* colourChild = nullptr;
    // Grandchild kinds: the parts inside colourChild, the first being the one whose texel a
    // capture records; unused entries are null.
    std::array<const char*, 3> colourParts{};
    // Figure kinds: the child carrying the walking figure; null otherwise.
    const char* figureChild = nullptr;

    int colourPartCount() const;
};

class PieceKinds {
public:
    PieceKinds() = delete;

    static constexpr int kFreePieceKind = 100;
    // The kind of the start piece of an empty level.
    static constexpr int kStartPieceKind = 0;
    // The texel recorded for kinds that are never coloured.
    static constexpr engine::Vector2 uncolouredTexel{0.96f, 0.17f};

    // Every kind in id order, the free piece last.
    static std::span<const PieceKind> All();
    static const PieceKind* Find(int id);
    // The board kind of that exact name (the free piece is not found by name alone).
    static const PieceKind* FindByName(std::string_view name);
    // The kind's name, or null for a number that is no kind.
    static const char* NameOf(int id);

    // The object's kind: by its name, or 100 for an object with the free-piece tag and
    // the free-piece name. An object with the free-piece tag and any other name has none.
    static std::optional<int> KindOf(const engine::GameObject& object);
    static const PieceKind* KindInfoOf(const engine::GameObject& object);
};

}  // namespace blockbox
