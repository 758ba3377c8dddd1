/*
 * Packs the neighbour lists of all points into one flat array; it is a copy, so later changes to a
 * point do not show.
 */
#include "game/skinning/NeighbourTable.h"

#include <algorithm>

#include "game/skinning/ParallelRanges.h"

namespace blockbox {

NeighbourTable::NeighbourTable(const std::vector<MeshPoint>& points) {
    start_.resize(points.size() + 1);
    std::size_t entries = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Neighbour counts 3, 0, 2 give starts 0, 3, 3, 5; an empty list has equal bounds.
        start_[i] = static_cast<int>(entries);
        entries += points[i].neighbours.size();
    }
    start_[points.size()] = static_cast<int>(entries);
    list_.resize(entries);
    // The target ranges never overlap, so the copies can run in parallel.
    ParallelRanges::Run(points.size(), 4096, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            std::copy(points[i].neighbours.begin(), points[i].neighbours.end(),
                      list_.begin() + start_[i]);
        }
    });
}

}  // namespace blockbox
