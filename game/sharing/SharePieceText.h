#pragma once
// A piece as the online share writes it: name, local position, stored colour and three
// cell pairs read from its second UV set, joined by the piece field separator. A cell is
// the number (1 to 16, row by row from the top left) of a 4 x 4 atlas cell:
// cell(u, v) = (4 - ceil(4v)) x 4 + ceil(4u); a pair is cell(a) + cell(b) x 0.01.
#include <optional>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace blockbox {

class SharePieceText {
public:
    SharePieceText() = delete;

    static constexpr size_t minUv2Count = 21;

    static float Cell(const engine::Vector2& uv);
    static float CellPair(const engine::Vector2& a, const engine::Vector2& b);
    // Nothing (logged) for a piece without a mesh of at least 21 second-set UVs.
    static std::optional<std::string> Of(const engine::GameObject& piece);
};

}  // namespace blockbox
