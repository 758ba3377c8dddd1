#pragma once
// One welded position of a mesh: every vertex at exactly that position shares it. Passes
// over the points mark the ones they changed with an integer stamp instead of flags.
#include <vector>

#include "engine/math/Vector3.h"
#include "game/skinning/NodeValues.h"

namespace blockbox {

struct MeshPoint {
    engine::Vector3 position;
    engine::Vector3 normal;
    std::vector<int> influences;  // rig node indices; the first is the primary node
    std::vector<float> weights;   // per node while weights are made, then per influence
    NodeValues reach;
    NodeValues falloffRate;
    float falloffPower = 0.0f;
    std::vector<int> vertexIndices;
    std::vector<int> neighbours;  // points sharing a triangle with this one
    int passStamp = 0;
    int forcedNode = -1;  // a painted node, -1 for none
    engine::Vector3 paintCentre;
    bool paintPriority = false;

    // The primary node, -1 while the point has none.
    int Primary() const { return influences.empty() ? -1 : influences.front(); }

    void AddNeighbourPair(int a, int b);
    void AddInfluence(int node);
    bool NoNeighbourStamped(const std::vector<MeshPoint>& points, int stamp) const;
    void AdoptNeighbourInfluences(const std::vector<MeshPoint>& points);
    bool CollectForeignNeighbourNodes(const std::vector<MeshPoint>& points,
                                      std::vector<int>& scratch) const;
    bool PullFrom(const MeshPoint& other);
    // The same with the distance to `other` already measured.
    bool PullFrom(const MeshPoint& other, float distance);
    void WeightsFromReach();
    void NormaliseWeights();
};

}  // namespace blockbox
