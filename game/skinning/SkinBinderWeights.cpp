// Turns the one-node labelling of the points into soft weights: along every border between
// two nodes' regions each node's reach is carried across and fades with distance, over a
// width that follows how deep the regions are and the pair rules. Then at most four
// weights per vertex, bind poses, bounds, and Apply.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/skinning/ParallelRanges.h"
#include "game/skinning/ReachSpreader.h"
#include "game/skinning/SkinBinder.h"

namespace blockbox {

using namespace engine;

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
// The most bordering nodes a node keeps a group for; a further one finds no free slot in
// ComputeWeights and is left out.
constexpr int kGroupsPerNode = 6;
constexpr int kNeverReached = ReachSpreader::kNeverReached;

// The points of one node that touch one particular other node. The indexes lie flat in twos, job
// then point, so loops over them step by two and the length must stay even.
struct CircleGroup {
    int partner = -1;  // -1: free slot
    std::vector<int> jobAndPointIndexes;
};

constexpr std::size_t kPointsPerRange = 4096;

// Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Runs `work` on every point of every job; the points are independent, so ranges of them
// run side by side.
template <class Work>
void ForEachPoint(std::vector<MeshJob>& jobs, const Work& work) {
    // Jobs run one after another and only the points within a job are split. `work` may change its
    // own point but must not write to another point or to shared state.
    for (MeshJob& job : jobs) {
        ParallelRanges::Run(job.points.size(), kPointsPerRange,
                            [&](std::size_t begin, std::size_t end) {
                                for (std::size_t i = begin; i < end; ++i) {
                                    work(job.points[i]);
                                }
                            });
    }
}

// The point's at most four strongest weights into its vertices.
void WriteBoneWeights(MeshPoint& point, std::vector<BoneWeight>& boneWeights) {
    // Sorting and trimming happen at the first vertex only. After that the point has four
    // influences or fewer, and its other vertices just copy them.
    for (int vertex : point.vertexIndices) {
        if (point.influences.size() > 4) {
            // Sorts ascending, moving each influence along with its weight. The comparison is
            // strict, so equal weights are not swapped and the loop ends.
            bool swapped = true;
            while (swapped) {
                swapped = false;
                for (std::size_t i = 0; i + 1 < point.weights.size(); ++i) {
                    if (point.weights[i + 1] < point.weights[i]) {
                        std::swap(point.weights[i], point.weights[i + 1]);
                        std::swap(point.influences[i], point.influences[i + 1]);
                        swapped = true;
                    }
                }
            }
            // The weakest stand at the front. Six weights of 0.05, 0.1, 0.15, 0.2, 0.2 and 0.3
            // lose the first two, and the rest add up to 0.85, which is why they are normalised
            // again. The strongest then sits in the last slot, so readers can't assume it is in
            // slot 0.
            const std::size_t drop = point.influences.size() - 4;
            point.influences.erase(point.influences.begin(), point.influences.begin() + drop);
            point.weights.erase(point.weights.begin(), point.weights.begin() + drop);
            point.NormaliseWeights();
        }
        BoneWeight& bw = boneWeights[vertex];
        int* const indexSlots[4] = {&bw.boneIndex0, &bw.boneIndex1, &bw.boneIndex2, &bw.boneIndex3};
        float* const weightSlots[4] = {&bw.weight0, &bw.weight1, &bw.weight2, &bw.weight3};
        for (std::size_t k = 0; k < point.influences.size() && k < 4; ++k) {
            *indexSlots[k] = point.influences[k];
            *weightSlots[k] = point.weights[k];
        }
    }
}

}  // namespace

// The inverse look rotation turns the bone's direction onto the z axis, so z is the signed
// distance along that direction.
float SkinBinder::DepthAlong(const Vector3& position, const Quaternion& lookInverse) {
    return (lookInverse * position).z;
}

// Distance from p to the endless line through `origin`: the part of the offset that runs along
// `direction` is removed first.
float SkinBinder::AxisDistance(const Vector3& p, const Vector3& origin, const Vector3& direction) {
    return Vector3::ProjectOnPlane(p - origin, direction).magnitude();
}

// Measures how long each node's region is along its bone. A point counts only for its primary
// node, so this must run while the points still carry the one-node labelling.
std::vector<float> SkinBinder::DepthSpreads(const std::vector<MeshJob>& jobs,
                                            const std::vector<Vector3>& boneDirection,
                                            int nodeCount) {
    // The largest difference of two depths is the maximum minus the minimum: rounding is
    // monotonic, so no other pair gives a larger float difference.
    std::vector<Quaternion> lookInverse(nodeCount);
    for (int m = 0; m < nodeCount; ++m) {
        lookInverse[m] =
            Quaternion::Inverse(Quaternion::LookRotation(boneDirection[m], Vector3::up()));
    }
    std::vector<float> lowest(nodeCount, kFloatMax);
    std::vector<float> highest(nodeCount, -kFloatMax);
    std::vector<int> counts(nodeCount, 0);
    for (const MeshJob& job : jobs) {
        for (const MeshPoint& point : job.points) {
            const int m = point.Primary();
            const float depth = DepthAlong(point.position, lookInverse[m]);
            lowest[m] = Mathf::Min(lowest[m], depth);
            highest[m] = Mathf::Max(highest[m], depth);
            ++counts[m];
        }
    }
    std::vector<float> spreads(nodeCount, 0.0f);
    for (int m = 0; m < nodeCount; ++m) {
        // A node without points still has the start values in `lowest` and `highest`, whose
        // difference would be minus infinity; its spread stays 0, as it does with a single point.
        if (counts[m] >= 2) {
            spreads[m] = highest[m] - lowest[m];
        }
    }
    return spreads;
}

void SkinBinder::SpreadReach(std::vector<MeshJob>& jobs) {
    std::vector<ReachSpreader> spreaders;
    spreaders.reserve(jobs.size());
    for (const MeshJob& job : jobs) {
        spreaders.emplace_back(job.points);
    }
    // The number rises with each Sweep, not with each round: two meshes get 11 and 12 in the first
    // round, then 13 and 14. No two sweeps share a number.
    int wave = 10;
    bool sweepChanged = true;
    while (sweepChanged) {
        sweepChanged = false;
        for (ReachSpreader& spreader : spreaders) {
            // Sweep stands left of the `||` on purpose: the other way round, one changed mesh
            // would keep the later ones from being swept in that round.
            sweepChanged = spreader.Sweep(++wave) || sweepChanged;
        }
    }
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        spreaders[j].WriteBack(jobs[j].points);
    }
}

// The steps build on each other: seed the points, find bone directions and region depths, group
// the border points, give them a fade rate, spread the reach, then turn reach into weights. During
// all this `weights`, `reach` and `falloffRate` are indexed by node number; BuildBoneWeights later
// packs the weights into influence order.
void SkinBinder::ComputeWeights() {
    const int nodeCount = static_cast<int>(nodes.size());
    // Each point starts fully owned by its first influence. Border points get their own rate,
    // power and stamp further down; the others keep these values until SpreadReach.
    ForEachPoint(jobs, [this](MeshPoint& point) {
        const int p = point.influences.front();
        point.weights[p] = 1.0f;
        point.reach[p] = 1.0f;
        point.falloffRate[p] = kFloatMax;
        point.falloffPower = defaultBlendRadiusB;
        point.passStamp = kNeverReached;
    });
    SetProgress(0.65);

    // A node with children points along the average of the unit directions to them, so a long
    // child bone counts no more than a short one. A leaf continues the direction from its parent.
    std::vector<Vector3> boneDirection(nodeCount);
    for (int m = 0; m < nodeCount; ++m) {
        const RigNode& node = nodes[m];
        Vector3 direction;
        if (node.childCount < 1) {
            direction = node.parent ? node.position - node.parent->position : Vector3::zero();
        } else {
            for (const RigNode* child : node.children) {
                direction += (child->position - node.position).normalized();
            }
            direction = direction / static_cast<float>(node.childCount);
        }
        direction = direction.normalized();
        // Children on opposite sides cancel out, as (1, 0, 0) and (-1, 0, 0) do, and a lone node
        // has no direction at all. Forward stands in, because the look rotation and the plane
        // projection need a direction that isn't zero.
        boneDirection[m] = direction == Vector3::zero() ? Vector3::forward() : direction;
    }
    SetProgress(0.7);

    const std::vector<float> depthSpread = DepthSpreads(jobs, boneDirection, nodeCount);
    // This loop only reports progress. Ten nodes give marks 2, 5, 8 and 8; the break takes the
    // first match, so node 8 reports 0.73 and 0.74 is skipped.
    const int marks[4] = {RoundHalfEven(nodeCount * 0.25), RoundHalfEven(nodeCount * 0.5),
                          RoundHalfEven(nodeCount * 0.75), RoundHalfEven(nodeCount * 0.85)};
    const double markProgress[4] = {0.71, 0.72, 0.73, 0.74};
    for (int m = 0; m < nodeCount; ++m) {
        for (int t = 0; t < 4; ++t) {
            if (m == marks[t]) {
                SetProgress(markProgress[t]);
                break;
            }
        }
    }
    SetProgress(0.75);

    std::vector<std::vector<CircleGroup>> groups(nodeCount,
                                                 std::vector<CircleGroup>(kGroupsPerNode));
    std::vector<int> scratch;
    for (int j = 0; j < static_cast<int>(jobs.size()); ++j) {
        const std::vector<MeshPoint>& points = jobs[j].points;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            // Points without a neighbour from another node are inside a region and join no group.
            // A point that touches two other nodes joins two.
            if (!points[i].CollectForeignNeighbourNodes(points, scratch)) {
                continue;
            }
            std::vector<CircleGroup>& own = groups[points[i].Primary()];
            for (int q : scratch) {
                CircleGroup* target = nullptr;
                for (CircleGroup& group : own) {
                    if (group.partner == q) {
                        target = &group;
                        break;
                    }
                }
                // No group for this partner yet, so the first free slot is claimed. With all slots
                // taken `target` stays null and the point is not recorded for this partner.
                if (!target) {
                    for (CircleGroup& group : own) {
                        if (group.partner == -1) {
                            target = &group;
                            target->partner = q;
                            target->jobAndPointIndexes.clear();
                            break;
                        }
                    }
                }
                if (target) {
                    target->jobAndPointIndexes.push_back(j);
                    target->jobAndPointIndexes.push_back(i);
                }
            }
        }
    }
    SetProgress(0.8);

    for (int i = 0; i < nodeCount; ++i) {
        const Vector3 axisOrigin = nodes[i].position;
        const Vector3 axis = boneDirection[i];
        for (const CircleGroup& group : groups[i]) {
            if (group.partner == -1) {
                continue;
            }
            const std::vector<int>& members = group.jobAndPointIndexes;
            // The group's smallest axis distance: w + d is monotonic in d, so the smallest
            // r of the group is w plus it, whatever w is.
            float nearestAxisDistance = kFloatMax;
            for (std::size_t e = 0; e < members.size(); e += 2) {
                const MeshPoint& q = jobs[members[e]].points[members[e + 1]];
                nearestAxisDistance =
                    Mathf::Min(nearestAxisDistance, AxisDistance(q.position, axisOrigin, axis));
            }
            // A point in several groups is worked out once per group, and the last group's values
            // stay. The passes differ only in nearestAxisDistance, since the neighbours are
            // collected afresh from the point itself.
            for (std::size_t e = 0; e < members.size(); e += 2) {
                std::vector<MeshPoint>& points = jobs[members[e]].points;
                MeshPoint& p = points[members[e + 1]];
                p.CollectForeignNeighbourNodes(points, scratch);
                // The shallowest region at this point limits the fade, so a thin region isn't
                // swamped by a deep neighbour. With spreads of 0.4 and 0.25 and radiusA 0.5, w
                // becomes 0.125.
                float w = depthSpread[i];
                float sumA = 0.0f, sumB = 0.0f;
                int found = 0;
                for (int q : scratch) {
                    w = Mathf::Min(w, depthSpread[q]);
                    const auto [a, b] = FindPairBlend(nodes[i].name, nodes[q].name);
                    if (a != -1.0f || b != -1.0f) {
                        sumA += a;
                        sumB += b;
                        ++found;
                    }
                }
                float radiusA = defaultBlendRadiusA;
                float radiusB = defaultBlendRadiusB;
                // Only neighbours with a rule enter the average: A values of 0.2 and 0.4 beside a
                // third neighbour without a rule give 0.3. The defaults apply only when no
                // neighbour has one.
                if (found > 0) {
                    radiusA = sumA / static_cast<float>(found);
                    radiusB = sumB / static_cast<float>(found);
                }
                w *= radiusA;
                float c = 1.0f;
                // Widens the fade for points farther from the bone's axis. With w 0.1, a nearest
                // distance of 0.1 and this point at 0.3, c is 0.4 / 0.2 = 2, so the width is 0.2
                // and the rate 5. The group's nearest point gets c = 1.
                if (w > 0.0f) {
                    c = (w + AxisDistance(p.position, axisOrigin, axis)) /
                        (w + nearestAxisDistance);
                }
                // No width is a hard border: the node does not cross it at all.
                const float width = w * c;
                p.falloffRate[i] = width > 0.0f ? 1.0f / width : Mathf::Infinity;
                // The second blend radius serves as the power of the fade, not as a length; 0.01
                // replaces zero or less.
                p.falloffPower = radiusB > 0.0f ? radiusB : 0.01f;
                p.passStamp = 0;

                // A falloff rule replaces the width worked out above, rather than scaling it.
                // Among several, the shortest length wins and brings its own power. The lookup
                // goes from node i to q, so a one-way rule acts only on the points of its first
                // node.
                float bestLength = kFloatMax;
                float bestPower = 0.0f;
                bool ruled = false;
                for (int q : scratch) {
                    const auto [length, power] = FindPairFalloff(nodes[i].name, nodes[q].name);
                    if (length == -1.0f && power == -1.0f) {
                        continue;
                    }
                    if (!ruled || length < bestLength) {
                        bestLength = length;
                        bestPower = power;
                        ruled = true;
                    }
                }
                if (ruled) {
                    p.falloffRate[i] = bestLength > 0.0f ? 1.0f / bestLength : Mathf::Infinity;
                    p.falloffPower = bestPower > 0.0f ? bestPower : 0.01f;
                }
            }
        }
    }
    SetProgress(0.85);

    // Needs the rates, powers and stamps of all border points in place, so it can't move into the
    // loop above.
    SpreadReach(jobs);
    SetProgress(0.9);

    ForEachPoint(jobs, [](MeshPoint& point) { point.WeightsFromReach(); });
    SetProgress(0.95);
    BuildBoneWeights();
}

void SkinBinder::BuildBoneWeights() {
    ForEachPoint(jobs, [](MeshPoint& point) {
        NodeValues aligned;  // the weights in influence order
        aligned.assign(point.influences.size(), 0.0f);
        for (std::size_t i = 0; i < point.influences.size(); ++i) {
            aligned[i] = point.weights[point.influences[i]];
        }
        point.weights.assign(aligned.begin(), aligned.end());
    });
    SetProgress(0.97);

    for (MeshJob& job : jobs) {
        job.boneWeights.assign(job.vertices.size(), BoneWeight());
        // Each vertex belongs to one point, so the points write their vertices side by side.
        ParallelRanges::Run(job.points.size(), kPointsPerRange,
                            [&job](std::size_t begin, std::size_t end) {
                                for (std::size_t i = begin; i < end; ++i) {
                                    WriteBoneWeights(job.points[i], job.boneWeights);
                                }
                            });
        // Read from right to left, a bind pose takes a mesh position into the world by the
        // renderer's position and rotation, at scale one, and from there into the node's own
        // space.
        const Matrix4x4 rendererPlacement =
            Matrix4x4::TRS(job.rendererPosition, job.rendererRotation, Vector3::one());
        job.bindposes.resize(nodes.size());
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            job.bindposes[k] = nodes[k].worldToLocal * rendererPlacement;
        }
        SetProgress(0.99);
    }
    completed = true;
    SetProgress(1.0);
}

// Works once, after ComputeWeights has completed; otherwise it returns false and changes nothing.
// `applying` is not cleared afterwards.
bool SkinBinder::Apply() {
    if (finished || !completed || applying) {
        return false;
    }
    applying = true;
    const RigNode& root = nodes.front();
    const Matrix4x4 toRoot =
        Matrix4x4::TRS(root.position, root.rotation, root.lossyScale).inverse();
    for (MeshJob& job : jobs) {
        // The jobs are dropped below: their results move into the meshes.
        job.bakedMesh->SetNormals(std::move(job.bakedNormals));
        job.bakedMesh->SetBoneWeights(std::move(job.boneWeights));
        job.bakedMesh->SetBindposes(std::move(job.bindposes));
        SkinnedMeshRenderer& renderer = *job.skinnedMeshRenderer;
        renderer.SetSharedMesh(job.bakedMesh);
        renderer.bones = rigTransforms;
        renderer.rootBone = rigTransforms.front();
        // The size read below comes from these bounds, so they must be recalculated after the mesh
        // is assigned.
        renderer.sharedMesh()->RecalculateBounds();

        const Vector3 centre = toRoot.MultiplyPoint3x4((job.min + job.max) * 0.5f);
        const Vector3 s = renderer.sharedMesh()->bounds().size();
        const Vector3 scale = root.lossyScale;
        Vector3 v;
        // A zero boundsScale selects a cube sized by the longest side: a size of 2, 1, 1 at root
        // scale 1 with multiplier 1.5 gives 3 on each side. Otherwise each axis is scaled by
        // itself. Both divide by the root's scale, since the bounds are local.
        if (boundsScale.magnitude() <= 0.0f) {
            const float u =
                Mathf::Max({s.x / scale.x, s.y / scale.y, s.z / scale.z}) * uniformBoundsMultiplier;
            v = Vector3(u, u, u);
        } else {
            v = Vector3(s.x * boundsScale.x / scale.x, s.y * boundsScale.y / scale.y,
                        s.z * boundsScale.z / scale.z);
        }
        renderer.SetLocalBounds(Bounds(centre, Quaternion::Inverse(root.rotation) * v));
    }
    // The jobs' arrays have been moved out by now, so nothing may read them after this.
    jobs.clear();
    finished = true;
    return true;
}

}  // namespace blockbox
