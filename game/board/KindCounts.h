#pragma once
// Live counts of the pieces of seven kinds on the board, on the object named
// BoardNames::kindCountsObjectName. The operations that create or remove those pieces keep
// them in step.
#include "engine/core/Behaviour.h"

namespace blockbox {

class KindCounts : public engine::Behaviour {
public:
    int kind7 = 0;
    int kind9 = 0;
    int kind22 = 0;
    int kind6 = 0;
    int kind18 = 0;
    int kind100 = 0;
    int kind33 = 0;

    // The count of a kind this component keeps, or null for the other kinds.
    int* CountOf(int kind) {
        switch (kind) {
            case 7:
                return &kind7;
            case 9:
                return &kind9;
            case 22:
                return &kind22;
            case 6:
                return &kind6;
            case 18:
                return &kind18;
            case 100:
                return &kind100;
            case 33:
                return &kind33;
            default:
                return nullptr;
        }
    }
};

// The name the walking figures use for the board's per-kind counter.
using PieceTally = KindCounts;

}  // namespace blockbox
