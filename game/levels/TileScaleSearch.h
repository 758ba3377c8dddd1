#pragma once
// The browser's searches for the uniform tile scale: grow a trial factor until the tile
// fills its share of the view. A tile with no size would never fill it, so such a tile
// (or a trial count past any real view) ends the search with no result.
#include <optional>

namespace blockbox {

struct TileSize {
    // The tile's bounds at scale 1.
    float width = 0;
    float height = 0;
};

class TileScaleSearch {
public:
    static constexpr int maxTrials = 100000;

    // The grid: three rows plus a margin over 1.1 view heights (portrait), or one tile over
    // 0.51 view heights (landscape).
    static std::optional<float> Grid(TileSize tile, float halfWidth, float halfHeight,
                                     bool portrait);
    // The strip: one tile over 0.765 view heights, widths growing by 0.05.
    static std::optional<float> Strip(TileSize tile, float halfWidth, float halfHeight);
};

}  // namespace blockbox
