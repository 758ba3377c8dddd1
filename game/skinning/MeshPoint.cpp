/*
 * Keeps the neighbours and node influences of a welded point and makes its weights. PullFrom
 * carries the reach of a node from point to point, losing some with distance, and WeightsFromReach
 * turns what arrived into shares that add up to 1.
 */
#include "game/skinning/MeshPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace blockbox {

using namespace engine;

namespace {

bool Holds(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void MeshPoint::AddNeighbourPair(int a, int b) {
    if (!Holds(neighbours, a)) {
        neighbours.push_back(a);
    }
    if (!Holds(neighbours, b)) {
        neighbours.push_back(b);
    }
}

// Appends at the end, so an existing primary node stays first.
void MeshPoint::AddInfluence(int node) {
    if (!Holds(influences, node)) {
        influences.push_back(node);
    }
}

// Also true for a point without neighbours.
bool MeshPoint::NoNeighbourStamped(const std::vector<MeshPoint>& points, int stamp) const {
    for (int n : neighbours) {
        if (points[n].passStamp == stamp) {
            return false;
        }
    }
    return true;
}

// With an old primary of 3, neighbour primaries 3, 5, -1, 5, 2 leave {5, 2}, and 5 becomes
// primary. If no neighbour offers another node, the point ends without influences.
void MeshPoint::AdoptNeighbourInfluences(const std::vector<MeshPoint>& points) {
    const int old = Primary();
    influences.clear();
    for (int n : neighbours) {
        const int primary = points[n].Primary();
        if (primary != old && primary >= 0 && !Holds(influences, primary)) {
            influences.push_back(primary);
        }
    }
}

// On false, scratch still holds its earlier content. On true it can include -1, from a neighbour
// without influences.
bool MeshPoint::CollectForeignNeighbourNodes(const std::vector<MeshPoint>& points,
                                             std::vector<int>& scratch) const {
    const int own = Primary();
    bool any = false;
    for (int n : neighbours) {
        const int primary = points[n].Primary();
        if (primary == own) {
            continue;
        }
        if (!any) {
            scratch.clear();
            any = true;
        }
        if (!Holds(scratch, primary)) {
            scratch.push_back(primary);
        }
    }
    return any;
}

bool MeshPoint::PullFrom(const MeshPoint& other) {
    return PullFrom(other, Vector3::Distance(position, other.position));
}

bool MeshPoint::PullFrom(const MeshPoint& other, float d) {
    bool changed = false;
    for (int k : other.influences) {
        // A reach of 1 with a rate of 0.5 arrives as 0.8 over a distance of 0.4.
        const float g = other.reach[k] - d * other.falloffRate[k];
        // An infinite rate is a hard border; at distance 0 it would give NaN, not "nothing".
        if (!(g > 0.0f)) {
            continue;
        }
        // A node reaches the point exactly when it is among its influences.
        if (reach[k] > 0.0f) {
            if (g > reach[k]) {
                reach[k] = g;
                // The rate travels with the reach, so the next pull from this point goes on
                // falling at the same slope.
                falloffRate[k] = other.falloffRate[k];
                falloffPower = (falloffPower + other.falloffPower) * 0.5f;
                changed = true;
            }
        } else {
            influences.push_back(k);
            reach[k] = g;
            falloffRate[k] = other.falloffRate[k];
            falloffPower = other.falloffPower;
            changed = true;
        }
    }
    return changed;
}

// Reaches 0.64 and 0.04 with power 2 give 0.8 and 0.2. At least one reach must be positive, or the
// sum is zero. Weights of unreached nodes are not reset here, so they must be 0 on entry.
void MeshPoint::WeightsFromReach() {
    float sum = 0.0f;
    for (std::size_t i = 0; i < reach.size(); ++i) {
        if (reach[i] > 0.0f) {
            weights[i] = Mathf::Pow(reach[i], 1.0f / falloffPower);
            sum += weights[i];
        }
    }
    for (float& w : weights) {
        w /= sum;
    }
}

void MeshPoint::NormaliseWeights() {
    float sum = 0.0f;
    for (float w : weights) {
        sum += w;
    }
    for (float& w : weights) {
        w /= sum;
    }
}

}  // namespace blockbox
