#include "game/skinning/NeighbourTable.h"

namespace blockbox {

NeighbourTable::NeighbourTable(const std::vector<MeshPoint>& points) {
    start_.resize(points.size() + 1);
    std::size_t entries = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        start_[i] = static_cast<int>(entries);
        entries += points[i].neighbours.size();
    }
    start_[points.size()] = static_cast<int>(entries);
    list_.reserve(entries);
    for (const MeshPoint& point : points) {
        list_.insert(list_.end(), point.neighbours.begin(), point.neighbours.end());
    }
}

}  // namespace blockbox
