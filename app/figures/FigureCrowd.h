#pragma once
// A busy board for long runs and measurements: `pieces` blocks in a plaza twenty wide with a
// second layer over its first third, and `figures` walking and collecting figures on the
// open tops of the first layer, in a fixed order.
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
};

}  // namespace blockbox
