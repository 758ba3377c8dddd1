#pragma once
// Live counts of the building pieces on the board, on the editor's manager object. The
// operations that create or remove pieces keep them in step; which count a piece goes to
// follows from its name (countB for names beginning with BoardNames::pieceCountLetter).
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/board/BoardNames.h"

namespace blockbox {

class PieceCounts : public engine::Behaviour {
public:
    int countA = 0;
    int countB = 0;

    // Whether a piece of this name counts in countB.
    static bool CountsInB(std::string_view pieceName) {
        return pieceName.starts_with(BoardNames::pieceCountLetter);
    }
    // The count a piece of this name goes to.
    int& CountFor(std::string_view pieceName) { return CountsInB(pieceName) ? countB : countA; }
};

}  // namespace blockbox
