/*
 * Finds a tile scale by trial: Grid and Strip step a width or height factor upward and return the
 * first scale whose tile is tall enough, or nullopt when Usable rejects the tile or maxTrials runs
 * out.
 */
#include "game/levels/TileScaleSearch.h"

#include <cmath>

namespace blockbox {

namespace {

bool Usable(TileSize tile) {
    return std::isfinite(tile.width) && std::isfinite(tile.height) && tile.width > 0 &&
           tile.height > 0;
}

}  // namespace

std::optional<float> TileScaleSearch::Grid(TileSize tile, float halfWidth, float halfHeight,
                                           bool portrait) {
    if (!Usable(tile)) {
        return std::nullopt;
    }
    float g = 0.1f;
    for (int trial = 0; trial < maxTrials; ++trial) {
        float scale = portrait ? halfHeight * g / tile.height : halfWidth * g / tile.width;
        float h = tile.height * scale;
        // For a 1 by 1 tile in landscape with half sizes 8 and 5, the height must reach 2.55, so g
        // stops at 0.32 with scale 2.56.
        bool done = portrait ? halfHeight * 1.2f - (3 * h + 0.04f) < halfHeight * 0.1f
                             : 1.19f * halfHeight >= 1.7f * halfHeight - h;
        if (done) {
            return scale;
        }
        g += 0.01f;
    }
    return std::nullopt;
}

std::optional<float> TileScaleSearch::Strip(TileSize tile, float halfWidth, float halfHeight) {
    if (!Usable(tile)) {
        return std::nullopt;
    }
    float q = 0.1f;
    for (int trial = 0; trial < maxTrials; ++trial) {
        float scale = halfWidth * q / tile.width;
        if (tile.height * scale >= 0.765f * halfHeight) {
            return scale;
        }
        q += 0.05f;
    }
    return std::nullopt;
}

}  // namespace blockbox
