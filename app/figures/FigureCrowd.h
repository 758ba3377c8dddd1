#pragma once
// A busy board for long runs and measurements: `pieces` blocks in a plaza twenty wide with a
// second layer over its first third, and `figures` walking and collecting figures on the
// open tops of the first layer, in a fixed order.
//
// The kept crowd is for measurements that need every figure to the end: the same pieces and
// figure kinds, but the walkers, the collectors of kind 22 and those of kind 33 each live in
// a yard of their own, with two empty rows between yards. No figure can hop across them, and
// no collector comes near enough to take what it hunts, so no figure's piece ever goes.
#include <vector>

#include "engine/core/GameObject.h"

namespace blockbox {

class FigureCrowd {
public:
    FigureCrowd() = delete;

    struct Crowd {
        std::vector<engine::Ref<engine::GameObject>> pieces;
        std::vector<engine::Ref<engine::GameObject>> figures;
    };
    // Onto the board of the loaded editor scene.
    static Crowd Build(int pieces, int figures);
    static Crowd BuildKept(int pieces, int figures);

    // Empty rows between two yards of the kept crowd: the nearest tops across are three
    // units apart, beyond a hop and beyond a collector's reach of one unit.
    static constexpr int moatRows = 2;
};

}  // namespace blockbox
