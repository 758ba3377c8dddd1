#include "app/figures/FigureCrowd.h"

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
        crowd.pieces.push_back(
            Place(board, i % 3 == 0 ? 27 : 0, Cell(cell, rows, low ? 0.5f : 1.5f)));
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

}  // namespace blockbox
