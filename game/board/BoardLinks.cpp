/*
 * Keeps one shared set of links, built on first use.
 */
#include "game/board/BoardLinks.h"

namespace blockbox {

BoardLinks& BoardLinks::Get() {
    static BoardLinks links;
    return links;
}

void BoardLinks::Reset() {
    Get() = BoardLinks{};
}

}  // namespace blockbox
