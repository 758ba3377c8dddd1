#include "app/figures/FigureCrowd.h"

#include <array>

#include "app/board/PiecePrefabs.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/PieceKinds.h"

using namespace engine;

namespace blockbox {
namespace {

constexpr int kWidth = 20;
constexpr int kFigureKinds[] = {20, 31, 32, 34, 22, 33};

Ref<GameObject> Place(const Ref<GameObject>& board, int kind, const Vector3& local) {
    Ref<GameObject> piece = Instantiate(PiecePrefabs::Prefab(kind));
    piece->name = PieceKinds::NameOf(kind);
    piece->transformPtr()->SetParent(board->transform(), false);
    piece->transformPtr()->SetLocalPosition(local);
    piece->SetActive(true);
    return piece;
}

Vector3 Cell(int cell, int rows, float y) {
    return {static_cast<float>(cell % kWidth) - kWidth / 2.0f, y,
            static_cast<float>(cell / kWidth) - rows / 2.0f};
}

// Every third ground piece is of kind 27, the others of kind 0: both carry walkers.
int GroundKind(int index) {
    return index % 3 == 0 ? 27 : 0;
}

// ---- the kept crowd's yards ----

// The walkers' yard takes four sixths of the ground, each collector kind's one sixth.
constexpr int kYards = 3;
constexpr std::array<int, kYards> kYardSixths = {4, 1, 1};

int YardOf(int kind) {
    switch (kind) {
        case 22:
            return 1;  // hunts every other figure kind
        case 33:
            return 2;  // hunts kind 32
        default:
            return 0;  // walkers hunt nothing
    }
}

struct Yard {
    int ground = 0;
    int upper = 0;
    int firstRow = 0;
    int placedFigures = 0;
};

// Splits `total` by the yards' sixths, the last yard taking what rounding leaves.
std::array<int, kYards> Shares(int total) {
    std::array<int, kYards> shares{};
    int given = 0;
    for (int y = 0; y + 1 < kYards; ++y) {
        shares[y] = total * kYardSixths[y] / 6;
        given += shares[y];
    }
    shares[kYards - 1] = total - given;
    return shares;
}

}  // namespace

FigureCrowd::Crowd FigureCrowd::Build(int pieces, int figures) {
    Crowd crowd;
    Ref<GameObject> board = GameObject::FindWithTag(BoardObjectNames::boardTag);
    if (!board) {
        return crowd;
    }
    const int ground = (pieces * 2 + 2) / 3;
    const int upper = pieces - ground;
    const int rows = (ground + kWidth - 1) / kWidth;
    for (int i = 0; i < pieces; ++i) {
        const bool low = i < ground;
        const int cell = low ? i : i - ground;
        crowd.pieces.push_back(Place(board, GroundKind(i), Cell(cell, rows, low ? 0.5f : 1.5f)));
    }
    // The open tops of the first layer, one figure to a top, spread along them.
    const int open = ground - upper;
    for (int f = 0; f < figures && open > 0; ++f) {
        const int cell = upper + (f * 2) % open;
        const int kind = kFigureKinds[f % 6];
        crowd.figures.push_back(Place(board, kind, Cell(cell, rows, 1.5f)));
    }
    return crowd;
}

FigureCrowd::Crowd FigureCrowd::BuildKept(int pieces, int figures) {
    Crowd crowd;
    Ref<GameObject> board = GameObject::FindWithTag(BoardObjectNames::boardTag);
    if (!board) {
        return crowd;
    }
    const int ground = (pieces * 2 + 2) / 3;
    const std::array<int, kYards> grounds = Shares(ground);
    const std::array<int, kYards> uppers = Shares(pieces - ground);
    std::array<Yard, kYards> yards{};
    int rows = 0;
    for (int y = 0; y < kYards; ++y) {
        yards[y] = {grounds[y], uppers[y], rows, 0};
        rows += (grounds[y] + kWidth - 1) / kWidth + moatRows;
    }
    rows -= moatRows;
    // Whole rows either side of the middle keep the pieces on the board's unit grid.
    const int half = rows / 2;
    auto at = [&](const Yard& yard, int cell, float y) {
        return Vector3(static_cast<float>(cell % kWidth) - kWidth / 2.0f, y,
                       static_cast<float>(yard.firstRow + cell / kWidth - half));
    };
    int index = 0;
    for (const Yard& yard : yards) {
        for (int cell = 0; cell < yard.ground; ++cell) {
            crowd.pieces.push_back(Place(board, GroundKind(index++), at(yard, cell, 0.5f)));
        }
        for (int cell = 0; cell < yard.upper; ++cell) {
            crowd.pieces.push_back(Place(board, GroundKind(index++), at(yard, cell, 1.5f)));
        }
    }
    for (int f = 0; f < figures; ++f) {
        const int kind = kFigureKinds[f % 6];
        Yard& yard = yards[YardOf(kind)];
        const int open = yard.ground - yard.upper;
        if (open <= 0) {
            continue;
        }
        const int cell = yard.upper + (yard.placedFigures++ * 2) % open;
        crowd.figures.push_back(Place(board, kind, at(yard, cell, 1.5f)));
    }
    return crowd;
}

}  // namespace blockbox
