#include "game/skinning/MeshJob.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/skinning/ParallelRanges.h"
#include "game/skinning/SkinningProgress.h"

namespace blockbox {

using namespace engine;

namespace {

// Points weld by exact equality of the three coordinates. Equality of floats treats +0 and
// -0 alike and never holds for NaN, so the key folds the zeros and NaN never welds: sorting
// the keys (ties by vertex) puts every vertex next to the first vertex of its position,
// which is the point the plain scan of all points would find.
struct WeldKey {
    std::uint32_t x, y, z;
    int vertex;
    bool SamePosition(const WeldKey& other) const {
        return x == other.x && y == other.y && z == other.z;
    }
    bool operator<(const WeldKey& other) const {
        if (x != other.x) {
            return x < other.x;
        }
        if (y != other.y) {
            return y < other.y;
        }
        if (z != other.z) {
            return z < other.z;
        }
        return vertex < other.vertex;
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
    // For every vertex the first vertex at its exact position (itself when it is the first
    // or has a NaN coordinate).
    std::vector<int> firstAtPosition(vertexCount);
    std::vector<WeldKey> keys;
    keys.reserve(vertexCount);
    for (int j = 0; j < vertexCount; ++j) {
        const Vector3& v = vertices[j];
        firstAtPosition[j] = j;
        if (!HasNaN(v)) {
            keys.push_back({BitsOf(v.x), BitsOf(v.y), BitsOf(v.z), j});
        }
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (keys[k].SamePosition(keys[k - 1])) {
            firstAtPosition[keys[k].vertex] = firstAtPosition[keys[k - 1].vertex];
        }
    }

    std::vector<MeshPoint> made;
    made.reserve(vertexCount);
    vertexToPoint.assign(vertexCount, 0);
    // The progress thresholds at 20, 40, 60 and 80 per cent of the vertices.
    long long thresholds[4];
    for (int t = 0; t < 4; ++t) {
        thresholds[t] = std::llrint(vertexCount * (0.2 * (t + 1)));
    }
    for (int j = 0; j < vertexCount; ++j) {
        const Vector3 n = j < static_cast<int>(normals.size()) ? normals[j] : Vector3::zero();
        const int first = firstAtPosition[j];
        if (first != j) {
            const int index = vertexToPoint[first];
            MeshPoint& point = made[index];
            point.vertexIndices.push_back(j);
            point.normal = Vector3::Lerp(point.normal, n, 0.5f).normalized();
            vertexToPoint[j] = index;
        } else {
            vertexToPoint[j] = static_cast<int>(made.size());
            MeshPoint& point = made.emplace_back();
            point.position = vertices[j];
            point.weights.assign(nodeCount, 0.0f);
            point.reach.assign(nodeCount, 0.0f);
            point.falloffRate.assign(nodeCount, 0.0f);
            point.vertexIndices.push_back(j);
            point.normal = n;
            point.forcedNode = -1;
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

    ParallelRanges::Run(points.size(), 4096, [this](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            MeshPoint& point = points[i];
            point.position = rendererRotation * point.position + rendererPosition;
            point.normal = rendererRotation * point.normal;
            point.neighbours.clear();
            point.neighbours.reserve(8);  // a vertex of a closed mesh meets about six others
        }
    });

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
