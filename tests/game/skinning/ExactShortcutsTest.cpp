// Steps that the plain rules describe as scans over all pairs are kept as sorted keys,
// minima and maxima, or work on compact copies of the points. Each shortcut is checked
// here against the plain rule on a fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "game/skinning/MeshJob.h"
#include "game/skinning/SkinBinder.h"
#include "game/skinning/SkinningProgress.h"
#include "tests/game/skinning/TubeModel.h"

using namespace engine;
using namespace blockbox;

namespace {

// Sets the results of MeshJob and SkinBinder against plain loops written out here, on fixtures
// with fixed random seeds. Welding, spreading, flood fill and smoothing each have a plain twin;
// both sides start from equal data, and the pass stamps are compared along with the results where
// passes are involved. The flood and smoothing tests share a tube whose binder has gone through
// its earlier stages, and they copy its jobs before the binder changes them in place. Floats are
// compared by their bits, so +0 differs from -0 and a NaN equals one with the same bits.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// The welding as the plain rule states it: every vertex against every point made so far.
struct PlainWeld {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    // Vertices of each point in ascending order, the one that made the point first.
    std::vector<std::vector<int>> vertexIndices;
    // The point of each vertex, the reverse of vertexIndices.
    std::vector<int> vertexToPoint;
};

// Points are numbered in the order of their first vertex and keep that vertex's position.
PlainWeld WeldPlainly(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals) {
    PlainWeld weld;
    for (std::size_t j = 0; j < vertices.size(); ++j) {
        const Vector3& v = vertices[j];
        int match = -1;
        for (std::size_t k = 0; k < weld.positions.size() && match < 0; ++k) {
            const Vector3& p = weld.positions[k];
            // Comparing with == makes +0 and -0 equal and NaN equal to nothing, so every NaN
            // vertex makes a point of its own.
            if (p.x == v.x && p.y == v.y && p.z == v.z) {
                match = static_cast<int>(k);
            }
        }
        if (match >= 0) {
            weld.vertexIndices[match].push_back(static_cast<int>(j));
            // Each further normal is mixed in half and half with the result so far, so the order
            // counts: of three normals the last weighs about as much as the first two together. A
            // faster weld has to take the vertices in the same order.
            weld.normals[match] = Vector3::Lerp(weld.normals[match], normals[j], 0.5f).normalized();
            weld.vertexToPoint.push_back(match);
        } else {
            // The size before the push is the new point's index, so this line must come before
            // positions grows.
            weld.vertexToPoint.push_back(static_cast<int>(weld.positions.size()));
            weld.positions.push_back(v);
            weld.normals.push_back(normals[j]);
            weld.vertexIndices.push_back({static_cast<int>(j)});
        }
    }
    return weld;
}

// The 15 vertices weld to 8 points: 0, 3 and 4 share the first, 1, 5 and 13 the second, 2, 9 and
// 14 the third, and 10 and 11 another, while 6, 7, 8 and 12 stay alone.
MeshJob WeldFixture() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The smallest float above 1; a weld with any tolerance would merge it with 1.
    const float next = std::nextafter(1.0f, 2.0f);
    MeshJob job;
    job.vertices = {
        {0, 0, 0},    {1, 0, 0},    {0, 1, 0},    {-0.0f, 0, 0}, {0, -0.0f, -0.0f},
        {1, 0, 0},    {next, 0, 0}, {nan, 0, 0},  {nan, 0, 0},   {0, 1, 0},
        {0.5f, 2, 3}, {0.5f, 2, 3}, {0.5f, 3, 2}, {1, 0, 0},     {0, 1, 0},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (std::size_t j = 0; j < job.vertices.size(); ++j) {
        job.normals.push_back(Vector3(unit(random), unit(random), unit(random)).normalized());
    }
    // Every vertex is used once. The fourth triangle, (8, 10, 11), has two corners on one point
    // after welding.
    job.triangles = {0, 1, 2, 3, 5, 9, 4, 6, 7, 8, 10, 11, 12, 13, 14};
    // A turned and shifted renderer makes a point in mesh space differ from the same point in
    // world space.
    job.rendererRotation = Quaternion::Euler(10, 20, 30);
    job.rendererPosition = Vector3(1, 2, 3);
    return job;
}

}  // namespace

TEST(ExactShortcutsTest, WeldingBySortedPositionEqualsThePlainScan) {
    MeshJob job = WeldFixture();
    const PlainWeld plain = WeldPlainly(job.vertices, job.normals);
    SkinningProgress progress;
    job.Init(3, &progress, 0.12);

    // Equal numbers mean that sorting by position must not show: points are still counted by first
    // appearance.
    EXPECT_EQ(job.vertexToPoint, plain.vertexToPoint);
    ASSERT_EQ(job.points.size(), plain.positions.size());
    for (std::size_t k = 0; k < job.points.size(); ++k) {
        const MeshPoint& point = job.points[k];
        // The welding compares mesh positions; the move to world space comes after it, so the
        // expected value is built in the same order.
        const Vector3 world = job.rendererRotation * plain.positions[k] + job.rendererPosition;
        EXPECT_TRUE(SameBits(point.position, world) ||
                    std::isnan(point.position.x) == std::isnan(world.x))
            << "point " << k;
        EXPECT_TRUE(SameBits(point.normal, job.rendererRotation * plain.normals[k])) << k;
        EXPECT_EQ(point.vertexIndices, plain.vertexIndices[k]) << k;
        // One weight for each node, as many as were passed to Init.
        EXPECT_EQ(point.weights.size(), 3u);
        EXPECT_EQ(point.forcedNode, -1);
    }
    // +0 and -0 are one point, the next float is not, NaN never welds.
    EXPECT_EQ(job.vertexToPoint[3], job.vertexToPoint[0]);
    EXPECT_EQ(job.vertexToPoint[4], job.vertexToPoint[0]);
    EXPECT_NE(job.vertexToPoint[6], job.vertexToPoint[1]);
    EXPECT_NE(job.vertexToPoint[7], job.vertexToPoint[8]);
    // The whole preparation of a job adds at most its share.
    EXPECT_LE(progress.value.load(), 0.12 + 1e-12);
    // Together with the upper bound this shows that Init does report progress.
    EXPECT_GT(progress.value.load(), 0.0);
}

TEST(ExactShortcutsTest, WeldedPointsNeighbourTheOtherCornersOfTheirTriangles) {
    MeshJob job = WeldFixture();
    // Init also runs without a progress object, and one node is enough here because only the
    // neighbours are read.
    job.Init(1, nullptr, 0.1);
    const int p0 = job.vertexToPoint[0];
    const int p1 = job.vertexToPoint[1];
    const int p2 = job.vertexToPoint[2];
    // Triangles (0,1,2) and (3,5,9) are the same three points: each neighbour appears once.
    EXPECT_EQ(job.points[p0].neighbours,
              (std::vector<int>{p1, p2, job.vertexToPoint[6], job.vertexToPoint[7]}));
    // The first triangle of this point is (0, 1, 2), whose corners are taken in order, so p0 comes
    // before p2.
    EXPECT_EQ(job.points[p1].neighbours.front(), p0);
    // The fourth corner is vertex 3, which differs from vertex 0 only by the sign of a zero.
    EXPECT_EQ(job.trianglePoints[3], p0);
}

TEST(ExactShortcutsTest, DepthSpreadFromMinimumAndMaximumEqualsThePlainPairScan) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    const int nodeCount = 4;
    // With two jobs the shallowest and the deepest point of a node can lie in different meshes, so
    // the extremes must be kept across all jobs.
    std::vector<MeshJob> jobs(2);
    for (MeshJob& job : jobs) {
        for (int i = 0; i < 60; ++i) {
            MeshPoint point;
            point.position = Vector3(coordinate(random), coordinate(random), coordinate(random));
            // Nodes 0 to 2 get 20 points in each job, 40 in all.
            point.influences = {i % 3};  // node 3 owns no point
            job.points.push_back(point);
        }
    }
    // One direction per node. The first is parallel to the up vector given to LookRotation below,
    // its special case.
    const std::vector<Vector3> directions = {Vector3(0, 1, 0), Vector3(1, 1, 0).normalized(),
                                             Vector3(0.3f, -0.2f, 0.9f).normalized(),
                                             Vector3(0, 0, 1)};
    const std::vector<float> spreads = SkinBinder::DepthSpreads(jobs, directions, nodeCount);

    for (int m = 0; m < nodeCount; ++m) {
        // The inverse of the look rotation turns the node's direction back onto the forward axis.
        const Quaternion look =
            Quaternion::Inverse(Quaternion::LookRotation(directions[m], Vector3::up()));
        std::vector<float> depths;
        for (const MeshJob& job : jobs) {
            for (const MeshPoint& point : job.points) {
                if (point.influences[0] == m) {
                    depths.push_back(SkinBinder::DepthAlong(point.position, look));
                }
            }
        }
        // Starting at zero gives a node without points the spread 0. No other result is lost,
        // because each depth is also paired with itself.
        float largest = 0.0f;
        // Over all ordered pairs the largest difference is maximum minus minimum. Float rounding
        // never reverses an order, so both ways agree to the last bit and no tolerance is needed.
        for (float a : depths) {
            for (float b : depths) {
                largest = std::max(largest, a - b);
            }
        }
        EXPECT_TRUE(SameBits(spreads[m], largest)) << "node " << m;
    }
    // Without points there is no minimum or maximum to subtract, and the result must still be a
    // plain zero.
    EXPECT_EQ(spreads[3], 0.0f);
}

// Adding the same width to every distance keeps their order even after rounding, so the minimum
// can be taken once, before the width is known. With width 0.5 and distances 0.25 and 0.75, both
// ways give 0.75.
TEST(ExactShortcutsTest, TheGroupsSmallestRadiusIsTheWidthPlusItsSmallestAxisDistance) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-2.0f, 2.0f);
    std::uniform_real_distribution<float> width(0.0f, 1.5f);
    const Vector3 origin(0.2f, -0.1f, 0.4f);
    const Vector3 axis = Vector3(0.1f, 1.0f, 0.3f).normalized();
    std::vector<float> distances;
    for (int i = 0; i < 200; ++i) {
        const Vector3 p(coordinate(random), coordinate(random), coordinate(random));
        distances.push_back(SkinBinder::AxisDistance(p, origin, axis));
    }
    const float nearest = *std::min_element(distances.begin(), distances.end());
    // One list of distances serves all the widths, which is what makes keeping only the nearest
    // one worthwhile.
    for (int trial = 0; trial < 50; ++trial) {
        const float w = width(random);
        float plain = std::numeric_limits<float>::max();
        for (float d : distances) {
            plain = std::min(plain, w + d);
        }
        EXPECT_TRUE(SameBits(plain, w + nearest)) << "width " << w;
    }
}

namespace {

// The spreading as the plain rule states it: every sweep looks at every point.
void SpreadPlainly(std::vector<MeshJob>& jobs) {
    // The stamp of a point that the spreading has not reached yet. One less marks a point that has
    // settled.
    constexpr int never = std::numeric_limits<int>::max();
    int wave = 10;
    bool sweepChanged = true;
    while (sweepChanged) {
        sweepChanged = false;
        for (MeshJob& job : jobs) {
            // Each job gets a new number in each sweep: with two jobs the first sweep uses 11 and
            // 12, the second 13 and 14.
            const int jobWave = ++wave;
            for (MeshPoint& p : job.points) {
                // This passes over points not reached yet, settled points, and points whose
                // neighbour changed earlier in this same sweep. The last kind has its turn in the
                // next sweep, whose number is higher.
                if (p.passStamp >= jobWave) {
                    continue;
                }
                bool changed = false;
                for (int n : p.neighbours) {
                    // The pull stands before the || on purpose: the other way round, the first
                    // change would keep the remaining neighbours from being pulled.
                    changed = p.PullFrom(job.points[n]) || changed;
                }
                if (changed) {
                    for (int n : p.neighbours) {
                        // This also wakes settled neighbours, since their high stamp is replaced
                        // by the current number. The point itself keeps its old stamp and is
                        // looked at again in the next sweep.
                        job.points[n].passStamp = jobWave;
                    }
                    sweepChanged = true;
                } else {
                    // Nothing was gained from any neighbour, so the point rests until one of them
                    // changes.
                    p.passStamp = never - 1;
                    for (int n : p.neighbours) {
                        // A settled point hands the turn on to neighbours not reached yet. The
                        // sweep must then count as changed, or the loop could end before they are
                        // visited.
                        if (job.points[n].passStamp == never) {
                            job.points[n].passStamp = jobWave;
                            sweepChanged = true;
                        }
                    }
                }
            }
        }
    }
}

// A grid of points in regions, the border points seeded as sources of their node. Three
// nodes: a left half and a right half cut in two. More: slices round the grid's centre,
// where that many regions meet (more influences than a point keeps inline).
std::vector<MeshJob> SpreadFixture(int nodes) {
    // The seed is fixed, so two calls with the same node count return equal jobs; the test relies
    // on this for its two sides.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
    std::uniform_real_distribution<float> rate(2.0f, 9.0f);
    const int side = 24;
    auto regionOf = [&](int x, int y) {
        // With side 24, columns 0 to 11 are node 0; in the other columns rows 0 to 7 are node 1
        // and the rest node 2.
        if (nodes == 3) {
            return x < side / 2 ? 0 : (y < side / 3 ? 1 : 2);
        }
        // The half steps put the centre between four grid points, at offsets of -0.5 and 0.5, so
        // the angle is never taken of a zero vector.
        const float angle = std::atan2(y - side / 2 + 0.5f, x - side / 2 + 0.5f);
        // The angle is scaled to 0 up to the node count: with six nodes, angle 0 gives 3. The
        // minimum catches a value that rounds up to the count itself.
        return std::min(nodes - 1, static_cast<int>((angle + 3.1415927f) / 6.2831853f * nodes));
    };
    std::vector<MeshJob> jobs(2);
    for (MeshJob& job : jobs) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                MeshPoint p;
                p.position = Vector3(x * 0.1f + jitter(random), y * 0.1f + jitter(random), 0);
                const int node = regionOf(x, y);
                p.influences = {node};
                p.weights.assign(nodes, 0.0f);
                p.reach.assign(nodes, 0.0f);
                // The largest float stands for a node without a falloff rate; points inside a
                // region keep it even for their own node.
                p.falloffRate.assign(nodes, std::numeric_limits<float>::max());
                p.reach[node] = 1.0f;
                p.falloffPower = 0.25f;
                p.passStamp = std::numeric_limits<int>::max();
                // Columns 11 and 12 and row 8 are seeded. Row 8 runs across the full width, the
                // left half included, while row 7 is not a seed row.
                bool border = nodes == 3 && (x == side / 2 - 1 || x == side / 2 || y == side / 3);
                // For slices a point is on the border when any of its up to eight neighbours
                // belongs to another region. Comparing the point with itself changes nothing.
                for (int dy = -1; dy <= 1 && nodes != 3; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        border = border || (nx >= 0 && ny >= 0 && nx < side && ny < side &&
                                            regionOf(nx, ny) != node);
                    }
                }
                if (border) {
                    p.falloffRate[node] = rate(random);
                    p.falloffPower = 0.5f;
                    // Zero lies below the first wave number, so these points are visited in the
                    // first sweep.
                    p.passStamp = 0;
                }
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx || dy) && nx >= 0 && ny >= 0 && nx < side && ny < side) {
                            // Points are stored row by row, so column 2 in row 1 has index 26.
                            // Points at the edge simply have fewer neighbours.
                            p.neighbours.push_back(ny * side + nx);
                        }
                    }
                }
                job.points.push_back(p);
            }
        }
    }
    return jobs;
}

}  // namespace

TEST(ExactShortcutsTest, SpreadingOverTheReachedPointsEqualsThePlainSweeps) {
    // nodes, points that must end with at least `many` influences
    const struct {
        // In the first case at least 50 points, counted over both jobs, must end with two or more
        // influences; in the second at least 40 with four or more. Without this, two equal results
        // in which nothing spread would pass.
        int nodes;
        std::size_t many;
        int atLeast;
    } cases[] = {{3, 2, 50}, {6, 4, 40}};
    for (const auto& c : cases) {
        std::vector<MeshJob> plain = SpreadFixture(c.nodes);
        std::vector<MeshJob> fast = SpreadFixture(c.nodes);
        SpreadPlainly(plain);
        SkinBinder::SpreadReach(fast);
        int reachedByMany = 0;
        for (std::size_t j = 0; j < plain.size(); ++j) {
            for (std::size_t i = 0; i < plain[j].points.size(); ++i) {
                const MeshPoint& a = plain[j].points[i];
                const MeshPoint& b = fast[j].points[i];
                EXPECT_EQ(a.influences, b.influences) << c.nodes << " nodes, point " << i;
                // The stamps must agree too, so the faster way has to number its waves as the
                // plain sweeps do.
                EXPECT_EQ(a.passStamp, b.passStamp) << i;
                EXPECT_TRUE(SameBits(a.falloffPower, b.falloffPower)) << i;
                for (std::size_t k = 0; k < a.reach.size(); ++k) {
                    EXPECT_TRUE(SameBits(a.reach[k], b.reach[k])) << i;
                    EXPECT_TRUE(SameBits(a.falloffRate[k], b.falloffRate[k])) << i;
                }
                reachedByMany += a.influences.size() >= c.many ? 1 : 0;
            }
        }
        EXPECT_GE(reachedByMany, c.atLeast) << c.nodes << " nodes: reach crosses the borders";
    }
}

namespace {

// Members are destroyed in reverse order, so the binder goes before the tube it was made from.
struct BoundTube {
    skintest::TubeModel tube;
    std::unique_ptr<SkinBinder> binder;
};

// A tube's binder with its bones grown, as the run leaves it before the influences.
BoundTube BinderBeforeInfluences() {
    Player::ResetWorld();
    BoundTube b;
    b.tube = skintest::MakeTube(20, 10, 4);
    b.binder = std::make_unique<SkinBinder>(b.tube.model, b.tube.rig, std::nullopt, std::nullopt,
                                            false, true, "J0,J1", 0.4f, 0.0f, "J", "J");
    SkinBinder& binder = *b.binder;
    // These stages run in the order of a real run and stop before any influence is set. The plain
    // loops later ask this binder for CheckReachA, CheckReachB and NearestNode, so its bones must
    // be ready.
    binder.PrepareMeshJobs(false);
    binder.BuildBones();
    binder.ApplyBoneEnableRules();
    binder.GrowBoneVolumes(nullptr, false);
    binder.ApplyPairRulesToBones();
    return b;
}

// The flood fill as the plain rule states it: every pass looks at every point. Counts the
// points filled by guarded and by open passes.
int FloodPlainly(const SkinBinder& binder, std::vector<MeshJob>& jobs, int& stamp,
                 int (&filled)[2]) {
    int lastEmpties = 0;
    // Guarded passes repeat until one fills nothing; only then do open passes, without the reach
    // checks, take what is left.
    for (const bool guarded : {true, false}) {
        bool changed = true;
        while (changed) {
            changed = false;
            int empties = 0;
            for (MeshJob& job : jobs) {
                // A new stamp for each job in each pass, so equal final stamps show that both ways
                // ran the same number of passes.
                ++stamp;
                std::vector<MeshPoint>& points = job.points;
                for (MeshPoint& point : points) {
                    if (!point.influences.empty()) {
                        continue;
                    }
                    ++empties;
                    // A point next to one filled in this pass waits for the next, which keeps a
                    // label from running across the mesh in a single pass.
                    if (!point.NoNeighbourStamped(points, stamp)) {
                        continue;
                    }
                    for (int n : point.neighbours) {
                        for (int node : points[n].influences) {
                            if (!guarded || (binder.CheckReachA(node, point) &&
                                             binder.CheckReachB(node, point))) {
                                point.AddInfluence(node);
                                point.passStamp = stamp;
                                changed = true;
                            }
                        }
                    }
                    // A filled point is skipped from then on, so it is counted once, under the
                    // kind of pass that filled it.
                    filled[guarded ? 0 : 1] += point.influences.empty() ? 0 : 1;
                }
            }
            // Each pass overwrites the count. The last pass fills nothing, so what remains are the
            // points that no pass could fill.
            lastEmpties = empties;
        }
    }
    return lastEmpties;
}

// Stops at the second neighbour with the same primary node. For a point of node 2 whose neighbours
// have 2, 0 and 2, the third decides. A point with fewer than two neighbours never qualifies.
bool HasTwoAgreeingNeighbours(const MeshPoint& point, const std::vector<MeshPoint>& points) {
    int agreeing = 0;
    for (int n : point.neighbours) {
        if (points[n].Primary() == point.Primary() && ++agreeing == 2) {
            return true;
        }
    }
    return false;
}

// The reduce passes and smoothing iterations as the plain rule states them: every reduce
// pass looks at every point, every smoothing pass reads the points themselves. Returns the
// smoothing passes run.
int SmoothPlainly(const SkinBinder& binder, std::vector<MeshJob>& jobs, int& stamp) {
    int passes = 0;
    // The header has no step because the body either counts on or jumps straight to 50.
    for (int iteration = 1; iteration <= 50;) {
        for (MeshJob& job : jobs) {
            for (MeshPoint& point : job.points) {
                binder.ReducePoint(point);
            }
        }
        // Round 50 only reduces, so at most 49 smoothing passes run.
        if (iteration == 50) {
            break;
        }
        int changes = 0;
        for (MeshJob& job : jobs) {
            ++stamp;
            std::vector<MeshPoint>& points = job.points;
            for (MeshPoint& point : points) {
                if (!point.NoNeighbourStamped(points, stamp) ||
                    HasTwoAgreeingNeighbours(point, points)) {
                    continue;
                }
                point.AdoptNeighbourInfluences(points);
                // A point whose neighbours gave it nothing, such as one without neighbours, falls
                // back to the nearest node, so no rewritten point stays empty.
                if (point.influences.empty()) {
                    point.influences.push_back(binder.NearestNode(point.position));
                }
                point.passStamp = stamp;
                ++changes;
            }
        }
        ++passes;
        // No final reduction is needed here: the points were reduced at the start of this round
        // and have not changed since.
        if (changes == 0) {
            break;
        }
        const float k = static_cast<float>(iteration);
        // The number of changes that counts as settled grows with the rounds: 1 in rounds 1 to 5,
        // 2 in rounds 6 to 10, and 10 in rounds 46 to 49. At or below it the loop goes to 50 for
        // one last reduction.
        iteration = changes <= static_cast<int>(std::ceil(k / 5.0f)) ? 50 : iteration + 1;
    }
    return passes;
}

// set(point, its index, the node count) on every point of every job.
template <class Set>
void SetEveryPoint(SkinBinder& binder, const Set& set) {
    const int nodes = static_cast<int>(binder.nodes.size());
    for (MeshJob& job : binder.jobs) {
        // The index starts again at zero in each job.
        for (std::size_t i = 0; i < job.points.size(); ++i) {
            set(job.points[i], static_cast<int>(i), nodes);
        }
    }
}

// The influences must match in order as well as in content. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void ExpectSamePoints(const std::vector<MeshJob>& plain, const std::vector<MeshJob>& fast) {
    ASSERT_EQ(plain.size(), fast.size());
    for (std::size_t j = 0; j < plain.size(); ++j) {
        ASSERT_EQ(plain[j].points.size(), fast[j].points.size());
        for (std::size_t i = 0; i < plain[j].points.size(); ++i) {
            EXPECT_EQ(plain[j].points[i].influences, fast[j].points[i].influences) << "point " << i;
            EXPECT_EQ(plain[j].points[i].passStamp, fast[j].points[i].passStamp) << "point " << i;
        }
    }
}

}  // namespace

TEST(ExactShortcutsTest, FloodFillOverTheEmptyPointsEqualsThePlainPasses) {
    BoundTube b = BinderBeforeInfluences();
    SkinBinder& binder = *b.binder;
    // A few seeds, some with two nodes; every other point empty.
    SetEveryPoint(binder, [](MeshPoint& point, int i, int nodes) {
        point.influences.clear();
        // Point 23 gets node 1; point 46 gets node 2 and, from the next step, node 3 as well.
        if (i % 23 == 0) {
            point.influences.push_back(i / 23 % nodes);
        }
        if (i % 46 == 0) {
            point.influences.push_back((i / 46 + 2) % nodes);
        }
    });
    // The copy has to be taken first, because FloodFill works on the binder's own jobs.
    std::vector<MeshJob> plain = binder.jobs;
    int plainStamp = 1, fastStamp = 1;
    int filled[2] = {0, 0};
    const int plainEmpties = FloodPlainly(binder, plain, plainStamp, filled);
    const int fastEmpties = binder.FloodFill(fastStamp);
    EXPECT_EQ(fastEmpties, plainEmpties);
    EXPECT_EQ(fastStamp, plainStamp);
    ExpectSamePoints(plain, binder.jobs);
    // The fixture reaches both kinds of pass.
    EXPECT_GT(filled[0], 0);
    // Open passes must have filled something too, so the switch from guarded to open is compared
    // as well.
    EXPECT_GT(filled[1], 0);
    Player::ResetWorld();
}

TEST(ExactShortcutsTest, SmoothingOverCompactCopiesEqualsThePlainIterations) {
    BoundTube b = BinderBeforeInfluences();
    SkinBinder& binder = *b.binder;
    // Each point on its nearest node, with noise: stray labels and points of three nodes.
    SetEveryPoint(binder, [&binder](MeshPoint& point, int i, int nodes) {
        point.influences = {binder.NearestNode(point.position)};
        // Stamps 0 to 2 lie below 5, the first number either way will use, so no point looks
        // freshly changed at the start.
        point.passStamp = i % 3;
        // A stray label may disagree with all the neighbours, which is the kind of point smoothing
        // rewrites.
        if (i % 7 == 3) {
            point.influences = {i * 5 % nodes};
        }
        if (i % 13 == 5) {
            // Three influences on one point give the reduction something to work on. This comes
            // last, so it also replaces a stray label, as on point 31.
            point.influences = {i % nodes, (i + 1) % nodes, (i + 3) % nodes};
        }
    });
    std::vector<MeshJob> plain = binder.jobs;
    int plainStamp = 4, fastStamp = 4;
    const int passes = SmoothPlainly(binder, plain, plainStamp);
    binder.Smooth(fastStamp);
    // Equal stamps mean equally many passes, so the shortcut must also stop at the same round.
    EXPECT_EQ(fastStamp, plainStamp);
    ExpectSamePoints(plain, binder.jobs);
    EXPECT_GE(passes, 2) << "the noise takes more than one pass to settle";
    Player::ResetWorld();
}
