/*
 * Holds the one shared set of links, built on first use.
 */
#include "game/levels/LevelStoreLinks.h"

namespace blockbox {

LevelStoreLinks& LevelStoreLinks::Get() {
    static LevelStoreLinks links;
    return links;
}

void LevelStoreLinks::Reset() {
    Get() = LevelStoreLinks();
}

}  // namespace blockbox
