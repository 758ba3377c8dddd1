#pragma once
// Explicit paint: listed vertices, or the points nearest to listed positions, are forced
// onto one rig node.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace blockbox {

struct WeightPaint2 {
    int node = 0;
    std::optional<std::vector<int>> vertexIndices;
    std::optional<std::vector<engine::Vector3>> positions;  // world
    float radius = -1.0f;                                   // -1: no limit
    std::optional<std::vector<std::string>> meshesToProcessExactGONames;
};

}  // namespace blockbox
