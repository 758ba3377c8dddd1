#pragma once
// The points' neighbour lists copied into one array (offsets and entries), so that passes
// over many points read neighbours without following a pointer per point.
#include <vector>

#include "game/skinning/MeshPoint.h"

namespace blockbox {

class NeighbourTable {
public:
    explicit NeighbourTable(const std::vector<MeshPoint>& points);

    // Entries of point i are [First(i), First(i + 1)).
    int First(int i) const { return start_[i]; }
    int At(int entry) const { return list_[entry]; }
    int EntryCount() const { return static_cast<int>(list_.size()); }

private:
    std::vector<int> start_;
    std::vector<int> list_;
};

}  // namespace blockbox
