#include "game/skinning/MeshJob.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "game/skinning/SkinningProgress.h"

namespace blockbox {

using namespace engine;

namespace {

// Points weld by exact equality of the three coordinates. Equality of floats treats +0 and
// -0 alike and never holds for NaN, so the key folds the zeros and NaN is never looked up:
// a hash of the bits then finds exactly the point the plain scan of all points would.
struct PositionKey {
    std::uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};

struct PositionKeyHash {
    std::size_t operator()(const PositionKey& k) const {
        std::uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
        h ^= (h >> 29) + k.y * 0xBF58476D1CE4E5B9ull;
        h ^= (h >> 31) + k.z * 0x94D049BB133111EBull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

std::uint32_t BitsOf(float value) {
    if (value == 0.0f) {
        value = 0.0f;
    }
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool HasNaN(const Vector3& v) {
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

void AddProgress(SkinningProgress* progress, double amount) {
    if (progress) {
        progress->value.store(progress->value.load() + amount);
    }
}

}  // namespace

void MeshJob::Init(int nodeCount, SkinningProgress* progress, double share) {
    const int vertexCount = static_cast<int>(vertices.size());
    std::vector<MeshPoint> made;
    made.reserve(vertexCount);
    vertexToPoint.assign(vertexCount, 0);
    std::unordered_map<PositionKey, int, PositionKeyHash> byPosition;
    byPosition.reserve(vertexCount);

    // The progress thresholds at 20, 40, 60 and 80 per cent of the vertices.
    long long thresholds[4];
    for (int t = 0; t < 4; ++t) {
        thresholds[t] = std::llrint(vertexCount * (0.2 * (t + 1)));
    }
    for (int j = 0; j < vertexCount; ++j) {
        const Vector3 v = vertices[j];
        const Vector3 n = j < static_cast<int>(normals.size()) ? normals[j] : Vector3::zero();
        const bool weldable = !HasNaN(v);
        PositionKey key{BitsOf(v.x), BitsOf(v.y), BitsOf(v.z)};
        auto found = weldable ? byPosition.find(key) : byPosition.end();
        if (found != byPosition.end()) {
            MeshPoint& point = made[found->second];
            point.vertexIndices.push_back(j);
            point.normal = Vector3::Lerp(point.normal, n, 0.5f).normalized();
            vertexToPoint[j] = found->second;
        } else {
            MeshPoint point;
            point.position = v;
            point.weights.assign(nodeCount, 0.0f);
            point.reach.assign(nodeCount, 0.0f);
            point.falloffRate.assign(nodeCount, 0.0f);
            point.vertexIndices.push_back(j);
            point.normal = n;
            point.forcedNode = -1;
            const int index = static_cast<int>(made.size());
            vertexToPoint[j] = index;
            if (weldable) {
                byPosition.emplace(key, index);
            }
            made.push_back(std::move(point));
        }
        for (long long threshold : thresholds) {
            if (j == threshold) {
                AddProgress(progress, share / 6.0);
                break;
            }
        }
    }
    AddProgress(progress, share / 6.0);
    points = std::move(made);

    for (MeshPoint& point : points) {
        point.position = rendererRotation * point.position + rendererPosition;
        point.normal = rendererRotation * point.normal;
        point.neighbours.clear();
        point.neighbours.reserve(8);  // a vertex of a closed mesh meets about six others
    }

    trianglePoints.assign(triangles.size(), 0);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int pa = vertexToPoint[triangles[t]];
        const int pb = vertexToPoint[triangles[t + 1]];
        const int pc = vertexToPoint[triangles[t + 2]];
        trianglePoints[t] = pa;
        trianglePoints[t + 1] = pb;
        trianglePoints[t + 2] = pc;
        points[pa].AddNeighbourPair(pb, pc);
        points[pb].AddNeighbourPair(pa, pc);
        points[pc].AddNeighbourPair(pa, pb);
    }
    AddProgress(progress, share / 6.0);
}

}  // namespace blockbox
