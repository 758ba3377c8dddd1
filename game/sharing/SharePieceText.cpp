/*
 * Turns one piece into a single line of joined text: Of checks the mesh, gathers name, position
 * and colour, and packs six of its second-set UVs in twos through CellPair, which numbers each of
 * them with Cell.
 */
#include "game/sharing/SharePieceText.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/text/ColorText.h"
#include "engine/text/NumberText.h"
#include "game/board/BuildPiece.h"
#include "game/levels/LevelNames.h"

namespace blockbox {

// The point (0.6, 0.4) gives (4 - 2) x 4 + 3 = 11. A coordinate on a cell's upper or right edge
// still counts to that cell, because ceil leaves whole numbers alone; u has to be above 0, or the
// column becomes 0.
float SharePieceText::Cell(const engine::Vector2& uv) {
    return (4.0f - std::ceil(4.0f * uv.y)) * 4.0f + std::ceil(4.0f * uv.x);
}

// A cell number of at most 16 fits in two decimals, so cells 11 and 2 pack into 11.02 without
// overlapping.
float SharePieceText::CellPair(const engine::Vector2& a, const engine::Vector2& b) {
    return Cell(a) + Cell(b) * 0.01f;
}

std::optional<std::string> SharePieceText::Of(const engine::GameObject& piece) {
    auto filter = piece.GetComponent<engine::MeshFilter>();
    // The highest index read below is 20, so this one check covers all the UV reads.
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->uv2().size() < minUv2Count) {
        engine::Debug::LogWarning("SharePieceText: '" + piece.name +
                                  "' has too few palette texels");
        return std::nullopt;
    }
    const auto& uv2 = filter->sharedMesh()->uv2();
    auto build = piece.GetComponent<BuildPiece>();
    // A piece without a BuildPiece still gets a colour field, all zeros, so the number of fields
    // stays the same.
    engine::Color colour = build ? build->GetColour() : engine::Color(0, 0, 0, 0);
    const std::string s(1, LevelNames::pieceFieldSeparator);
    engine::Vector3 at = piece.transformPtr()->localPosition();
    auto f = [](float value) { return engine::NumberText::FormatG7(value); };
    return piece.name + s + f(at.x) + s + f(at.y) + s + f(at.z) + s +
           engine::ColorToString(colour) + s + f(CellPair(uv2[4], uv2[12])) + s +
           f(CellPair(uv2[16], uv2[20])) + s + f(CellPair(uv2[6], uv2[0]));
}

}  // namespace blockbox
