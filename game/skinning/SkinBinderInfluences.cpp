// Gives every welded mesh point one primary rig node: paint forces nodes, bone volumes
// capture points, a flood fill over the neighbour graph spreads nodes to the points still
// empty, the nearest node takes the rest, a bisector test cuts each point down to one node
// and smoothing passes relabel isolated points.
#include <cmath>
#include <limits>

#include "game/skinning/NeighbourTable.h"
#include "game/skinning/ParallelRanges.h"
#include "game/skinning/SkinBinder.h"

namespace blockbox {

using namespace engine;

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
// Setting iteration to this value ends the smoothing loop, which makes at most 49 passes.
constexpr int kLastIteration = 50;

}  // namespace

// One job's neighbour table with each point's primary node and stamp, and the points the
// last smoothing pass relabelled.
struct SmoothingState {
    explicit SmoothingState(const std::vector<MeshPoint>& points);

    NeighbourTable neighbours;
    // Mirrors each point's Primary(), so it has to be renewed whenever smoothing changes a point's
    // influences.
    std::vector<int> primary;
    std::vector<int> stamps;
    std::vector<int> changed;
};

// Writes only forcedNode and the paint bookkeeping; ApplyForcedInfluences turns that into
// influences. Volumes go first, so vertex and position paints overwrite them whatever their
// priority, and among those paints the later one wins.
void SkinBinder::ApplyPaint() {
    for (const WeightPaint1& volume : paintVolumes) {
        for (MeshJob& job : jobs) {
            if (!IsNameListed(volume.meshesToProcessExactGONames, job.name)) {
                continue;
            }
            for (MeshPoint& point : job.points) {
                if (!volume.ContainsPoint(point.position)) {
                    continue;
                }
                // An unclaimed point goes to the first volume that contains it. A priority volume
                // takes even from another priority volume; an ordinary one never takes from a
                // priority one.
                bool claim = point.forcedNode == -1 || volume.priority;
                if (!claim && !point.paintPriority) {
                    // Nearer the new volume's centre than the old one's, strictly.
                    const Vector3 centre = volume.bounds.center;
                    // The plane lies midway and faces the new centre: with the old centre at x 0
                    // and the new at x 4, a point at x 3 changes hands and one at x 2 stays.
                    const Plane between((centre - point.paintCentre).normalized(),
                                        (centre + point.paintCentre) * 0.5f);
                    claim = between.GetDistanceToPoint(point.position) > 0.0f;
                }
                if (claim) {
                    point.forcedNode = volume.node;
                    point.paintCentre = volume.bounds.center;
                    point.paintPriority = volume.priority;
                }
            }
        }
    }
    for (const WeightPaint2& paint : paintPoints) {
        if (paint.vertexIndices) {
            for (MeshJob& job : jobs) {
                if (!IsNameListed(paint.meshesToProcessExactGONames, job.name)) {
                    continue;
                }
                for (int index : *paint.vertexIndices) {
                    if (index < 0 || index >= static_cast<int>(job.vertexToPoint.size())) {
                        continue;
                    }
                    // Indices name mesh vertices, while points are welded, so painting one vertex
                    // paints all vertices that share its point.
                    job.points[job.vertexToPoint[index]].forcedNode = paint.node;
                }
            }
        }
        if (paint.positions) {
            for (const Vector3& position : *paint.positions) {
                // The running best starts at the radius and is carried across the jobs, so each
                // position paints at most one point overall. A point exactly at the radius is too
                // far; -1 lifts the limit.
                float best = paint.radius == -1.0f ? kFloatMax : paint.radius;
                MeshPoint* nearest = nullptr;
                for (MeshJob& job : jobs) {
                    if (!IsNameListed(paint.meshesToProcessExactGONames, job.name)) {
                        continue;
                    }
                    for (MeshPoint& point : job.points) {
                        const float d = Vector3::Distance(point.position, position);
                        if (d < best) {
                            best = d;
                            nearest = &point;
                        }
                    }
                }
                if (nearest) {
                    nearest->forcedNode = paint.node;
                }
            }
        }
    }
}

// Leaves a forced point with exactly one influence. It runs before FloodFill, so that forced nodes
// spread to empty neighbours, and again after Smooth, which may have relabelled forced points.
void SkinBinder::ApplyForcedInfluences() {
    for (MeshJob& job : jobs) {
        for (MeshPoint& point : job.points) {
            if (point.forcedNode == -1) {
                continue;
            }
            if (point.influences.empty()) {
                point.influences.push_back(point.forcedNode);
                continue;
            }
            // Keeps one slot and overwrites it: {4, 7, 9} with forced node 5 becomes {9}, then
            // {5}.
            point.influences.erase(point.influences.begin(), point.influences.end() - 1);
            point.influences.front() = point.forcedNode;
        }
    }
}

// A node passes when one of its bones does. Since CheckReachB searches on its own, the two tests
// can be met by different bones of the same node.
bool SkinBinder::CheckReachA(int node, const MeshPoint& p) const {
    for (const Bone& bone : bones) {
        if (bone.nodeIndex == node && bone.ReachTestHead(p, bones)) {
            return true;
        }
    }
    return false;
}

bool SkinBinder::CheckReachB(int node, const MeshPoint& p) const {
    for (const Bone& bone : bones) {
        if (bone.nodeIndex == node && bone.ReachTestTail(p, bones)) {
            return true;
        }
    }
    return false;
}

// Needs at least one node, as nodes[0] is read unconditionally. On equal distances the lower index
// wins, and nodes whose bones are inactive are candidates too.
int SkinBinder::NearestNode(const Vector3& position) const {
    int best = 0;
    float bestDistance = Vector3::Distance(position, nodes[0].position);
    for (int k = 1; k < static_cast<int>(nodes.size()); ++k) {
        const float d = Vector3::Distance(position, nodes[k].position);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

void SkinBinder::AssignInfluences() {
    // A bone's capture changes only the captured point, so each point meets the bones in
    // their order on its own, and the points are taken in ranges side by side.
    for (MeshJob& job : jobs) {
        std::vector<MeshPoint>& points = job.points;
        ParallelRanges::Run(points.size(), 4096, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                for (const Bone& bone : bones) {
                    if (bone.active && bone.CapturesPoint(points[i])) {
                        bone.AssignPoint(bones, points[i], 0);
                    }
                }
            }
        });
    }
    ApplyForcedInfluences();
    SetProgress(0.45);

    // FloodFill and Smooth raise the same counter, so a stamp given in an earlier pass never
    // equals the current one.
    int stamp = 1;
    const int lastEmpties = FloodFill(stamp);

    SetProgress(0.5);
    // Still empty here are points that no chain of neighbours links to a filled one.
    if (lastEmpties > 0) {
        for (MeshJob& job : jobs) {
            for (MeshPoint& point : job.points) {
                if (point.influences.empty()) {
                    point.influences.push_back(NearestNode(point.position));
                }
            }
        }
    }

    SetProgress(0.55);
    Smooth(stamp);
    ApplyForcedInfluences();
    SetProgress(0.6);
    ComputeWeights();
}

// Spreads nodes outward from the filled points and returns how many stayed empty: the count is
// taken at the start of each pass, and the last pass is one that changed nothing.
int SkinBinder::FloodFill(int& stamp) {
    int lastEmpties = 0;
    // Only empty points take part, and a point stays filled once filled: each job keeps
    // its empty points in index order, and a pass visits exactly those the full scan would.
    std::vector<std::vector<int>> empty(jobs.size());
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const std::vector<MeshPoint>& points = jobs[j].points;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            if (points[i].influences.empty()) {
                empty[j].push_back(i);
            }
        }
    }
    // The guarded sweep runs until it stalls and hands on only nodes that pass both reach tests.
    // The unguarded one then fills what is left, so a failed test delays a connected point but
    // does not leave it empty.
    for (const bool guarded : {true, false}) {
        bool changed = true;
        while (changed) {
            changed = false;
            int empties = 0;
            for (std::size_t j = 0; j < jobs.size(); ++j) {
                ++stamp;
                std::vector<MeshPoint>& points = jobs[j].points;
                empties += static_cast<int>(empty[j].size());
                for (int i : empty[j]) {
                    MeshPoint& point = points[i];
                    // A point beside one filled in this same pass waits, or a node would run along
                    // the index order in one sweep. On a chain 0-1-2-3 with 0 filled, unguarded
                    // passes fill 1, then 2, then 3. The wait is not lost: the filled neighbour
                    // has set changed, so another pass follows.
                    if (!point.NoNeighbourStamped(points, stamp)) {
                        continue;
                    }
                    for (int n : point.neighbours) {
                        const MeshPoint& neighbour = points[n];
                        for (std::size_t k = 0; k < neighbour.influences.size(); ++k) {
                            const int node = neighbour.influences[k];
                            if (!guarded ||
                                (CheckReachA(node, point) && CheckReachB(node, point))) {
                                point.AddInfluence(node);
                                point.passStamp = stamp;
                                changed = true;
                            }
                        }
                    }
                }
                std::erase_if(empty[j], [&](int i) { return !points[i].influences.empty(); });
            }
            lastEmpties = empties;
        }
    }
    return lastEmpties;
}

void SkinBinder::Smooth(int& stamp) {
    // After the first reduction only the points a smoothing pass relabelled can hold two
    // nodes or more, so later reductions look at those alone.
    for (MeshJob& job : jobs) {
        ParallelRanges::Run(job.points.size(), 4096, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                ReducePoint(job.points[i]);
            }
        });
    }
    SetProgress(0.57);
    std::vector<SmoothingState> states;
    states.reserve(jobs.size());
    for (const MeshJob& job : jobs) {
        // Built after the first reduction, because the constructor copies each point's primary
        // node.
        states.emplace_back(job.points);
    }
    for (int iteration = 1; iteration < kLastIteration;) {
        const int changes = SmoothingPass(states, stamp);
        // Adopted influences may hold several nodes. Reducing waits until the pass is over, and
        // primary is renewed because the surviving node may differ.
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            for (int i : states[j].changed) {
                ReducePoint(jobs[j].points[i]);
                states[j].primary[i] = jobs[j].points[i].Primary();
            }
        }
        if (changes == 0) {
            break;
        }
        const float k = static_cast<float>(iteration);
        // The tolerated number of changes grows with the iteration: 1 up to iteration 5, 2 up to
        // 10, and 3 at 12. At or below it the loop ends.
        iteration =
            changes <= static_cast<int>(std::ceil(k / 5.0f)) ? kLastIteration : iteration + 1;
    }
}

SmoothingState::SmoothingState(const std::vector<MeshPoint>& points)
    : neighbours(points), primary(points.size()), stamps(points.size()) {
    ParallelRanges::Run(points.size(), 4096, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            primary[i] = points[i].Primary();
            stamps[i] = points[i].passStamp;
        }
    });
}

// Cuts a point to the nearest of its nodes; empty and single lists stay as they are. It changes
// only the given point, which lets Smooth call it from parallel ranges.
void SkinBinder::ReducePoint(MeshPoint& point) const {
    std::vector<int>& influences = point.influences;
    if (influences.size() < 2) {
        return;
    }
    if (influences.size() > 2) {
        const int count = static_cast<int>(influences.size());
        std::vector<float> distances(count);
        for (int i = 0; i < count; ++i) {
            distances[i] = Vector3::Distance(point.position, nodes[influences[i]].position);
        }
        // Of exactly equal distances only the last counts.
        for (int i = 0; i < count; ++i) {
            // Distances {2, 3, 2} become {max, 3, 2}, so the sort below puts the third node first
            // and the second next.
            for (int j = i + 1; j < count; ++j) {
                if (distances[i] == distances[j]) {
                    distances[i] = kFloatMax;
                    break;
                }
            }
        }
        std::vector<int> order = influences;
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int i = 0; i + 1 < count; ++i) {
                if (distances[i + 1] < distances[i]) {
                    std::swap(distances[i], distances[i + 1]);
                    std::swap(order[i], order[i + 1]);
                    swapped = true;
                }
            }
        }
        influences = {order[0], order[1]};
    }
    const Vector3 a = nodes[influences[0]].position;
    const Vector3 b = nodes[influences[1]].position;
    // The normal points from a to b, so the positive side is nearer b: with a at x 0 and b at x 4,
    // a point at x 3 drops a.
    const Plane bisector((b - a).normalized(), a + (b - a) / 2.0f);
    if (bisector.GetSide(point.position)) {
        influences.erase(influences.begin());
    } else {
        influences.erase(influences.begin() + 1);
    }
}

// Relabels points with fewer than two neighbours of their own primary node and returns the number
// relabelled over all jobs.
int SkinBinder::SmoothingPass(std::vector<SmoothingState>& states, int& stamp) {
    // The plain pass over the points, reading the neighbours' stamps and primary nodes
    // from the compact copies, which follow every relabelling at once.
    int changes = 0;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        ++stamp;
        std::vector<MeshPoint>& points = jobs[j].points;
        SmoothingState& state = states[j];
        state.changed.clear();
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            const int first = state.neighbours.First(i);
            const int last = state.neighbours.First(i + 1);
            const int own = state.primary[i];
            bool skip = false;
            int agreeing = 0;
            for (int e = first; e < last && !skip; ++e) {
                const int n = state.neighbours.At(e);
                // A neighbour relabelled in this pass makes the point wait for a later one, so a
                // change does not run on through the mesh at once.
                skip = state.stamps[n] == stamp;
            }
            for (int e = first; e < last && !skip; ++e) {
                // The count rises only on a match. Own node 3 with neighbours 3, 7, 3 skips at the
                // third; with 7, 7, 3 the point goes on to adopt.
                skip = state.primary[state.neighbours.At(e)] == own && ++agreeing == 2;
            }
            if (skip) {
                continue;
            }
            MeshPoint& point = points[i];
            point.AdoptNeighbourInfluences(points);
            // A point whose neighbours all share its node has nothing to adopt: it keeps the
            // nearest node rather than no node at all.
            if (point.influences.empty()) {
                point.influences.push_back(NearestNode(point.position));
            }
            // The stamp goes into the point and its compact copy alike; points visited later in
            // this pass read the copy.
            point.passStamp = stamp;
            state.stamps[i] = stamp;
            state.primary[i] = point.Primary();
            state.changed.push_back(i);
            ++changes;
        }
    }
    return changes;
}

}  // namespace blockbox
