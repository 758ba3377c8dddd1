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
    // The count a dropped piece of this name is taken from (by its name alone).
    int& DropCountOf(std::string_view pieceName) { return CountsInB(pieceName) ? countB : countA; }
    // What a drop does: lowers that count, never below zero. The extras and figures (kinds
    // 19 to 22 and 30 to 34) are raised by no attach, so their drops would drift below zero.
    void LowerForDrop(std::string_view pieceName) {
        int& count = DropCountOf(pieceName);
        if (count > 0) {
            --count;
        }
    }
};

}  // namespace blockbox
