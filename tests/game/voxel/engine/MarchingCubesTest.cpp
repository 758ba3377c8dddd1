/*
 * Tests the marching cubes generator at two levels: the lookup tables, for all 256 corner
 * patterns, and whole meshes built from small voxel grids. The mesh tests cut a grid into chunks,
 * generate each one separately and join the pieces in frame space, so that seams between chunks
 * are tested as well. The main property is closure: each triangle edge is met by a neighbour
 * running the other way. The last test checks the facing against the per-face generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "game/voxel/engine/VoxelMeshGenerator.h"

using namespace blockbox;
using engine::Color32;
using engine::Vector3;

namespace {

using Key = std::tuple<long, long, long>;

// Rounds to thousandths so that a corner computed from two chunks compares equal despite small
// float differences. Voxels of 0.1 are 100 units apart, so separate voxels stay distinct.
Key KeyOf(const Vector3& v) {
    return {std::lround(v.x * 1000), std::lround(v.y * 1000), std::lround(v.z * 1000)};
}

// Every directed edge p -> q is matched by exactly one q -> p: a closed, consistently wound
// surface. Triangles with two equal corners have no area and are left out.
void ExpectClosed(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    // Counts edges by position and not by vertex index, because triangles may carry their own
    // copies of a shared corner.
    std::map<std::pair<Key, Key>, int> directed;
    int triangles = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Key k[3] = {KeyOf(vertices[indices[t]]), KeyOf(vertices[indices[t + 1]]),
                          KeyOf(vertices[indices[t + 2]])};
        if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) {
            continue;
        }
        ++triangles;
        for (int e = 0; e < 3; ++e) {
            // The modulo closes the triangle: for e = 2 the edge runs from the third corner back
            // to the first.
            ++directed[{k[e], k[(e + 1) % 3]}];
        }
    }
    // An empty mesh has no unmatched edges and would otherwise pass as closed.
    ASSERT_GT(triangles, 0);
    for (const auto& [edge, count] : directed) {
        // A count of 2 would mean that two triangles run along the edge in the same direction, so
        // either the surface overlaps or one of them is wound the wrong way.
        ASSERT_EQ(count, 1);
        auto back = directed.find({edge.second, edge.first});
        ASSERT_TRUE(back != directed.end());
        ASSERT_EQ(back->second, 1);
    }
}

struct Frame {
    int X, Y, Z;
    std::vector<Voxel> voxels;
    Frame(int x, int y, int z) : X(x), Y(y), Z(z), voxels(x * y * z) {}
    void Set(int x, int y, int z, Color32 colour) {
        voxels[x + X * (y + Y * z)] = Voxel(VoxelState::Active, 128, colour);
    }
    // Every chunk of the size, positions in frame space.
    void MeshAll(int chunk, float voxelSize, std::vector<Vector3>& vertices,
                 std::vector<int>& indices, std::vector<Color32>* colours = nullptr) const {
        // Appends to the caller's lists without clearing them, so repeated calls add up.
        for (int z0 = 0; z0 < Z; z0 += chunk) {
            for (int y0 = 0; y0 < Y; y0 += chunk) {
                for (int x0 = 0; x0 < X; x0 += chunk) {
                    ChunkBuildArgs args;
                    args.x0 = x0;
                    args.y0 = y0;
                    args.z0 = z0;
                    // Trims the last chunk on each axis to the frame: five voxels in chunks of 8
                    // give a single chunk of extent 5.
                    args.xExtent = std::min(chunk, X - x0);
                    args.yExtent = std::min(chunk, Y - y0);
                    args.zExtent = std::min(chunk, Z - z0);
                    args.voxelSize = voxelSize;
                    ChunkMeshData data;
                    VoxelMeshGenerator::GenerateMarchingCubes(
                        data, VoxelGridView::Whole(voxels.data(), X - 1, Y - 1, Z - 1), args);
                    // Must be read before this chunk's vertices are appended: its indices count
                    // from 0 and are shifted by the number of vertices already present.
                    const int base = static_cast<int>(vertices.size());
                    // Generated positions are relative to the chunk's own origin, so they are
                    // moved by the chunk's start to line up with the others.
                    const Vector3 offset(x0 * voxelSize, y0 * voxelSize, z0 * voxelSize);
                    for (const Vector3& v : data.vertices) {
                        vertices.push_back(v + offset);
                    }
                    for (int i : data.indices) {
                        indices.push_back(base + i);
                    }
                    if (colours) {
                        colours->insert(colours->end(), data.colours.begin(), data.colours.end());
                    }
                }
            }
        }
    }
};

}  // namespace

// Each case's triangles use exactly the edges its corners cut, and their open edges lie on
// the cube's faces, where the neighbouring cube continues the surface.
TEST(MarchingCubes, EveryTableCaseCloses) {
    const auto& corners = VoxelMeshGenerator::CubeCorners();
    const auto& edges = VoxelMeshGenerator::CubeEdges();
    auto midpoint = [&](int e, int axis) {
        // Corner coordinates are 0 or 1, so the sum of the two ends is twice the midpoint and
        // stays an integer: 0 and 2 are the two faces across an axis, 1 is halfway.
        return corners[edges[e][0]][axis] + corners[edges[e][1]][axis];  // doubled
    };
    for (int cube = 0; cube < 256; ++cube) {
        const auto& row = VoxelMeshGenerator::TriangleTable()[cube];
        int cut = 0;
        for (int e = 0; e < 12; ++e) {
            const bool a = cube & (1 << edges[e][0]), b = cube & (1 << edges[e][1]);
            // The surface crosses an edge when exactly one of its ends is set. For patterns 0 and
            // 255 no edge is cut, so the row must hold no triangles.
            cut |= (a != b) ? 1 << e : 0;
        }
        ASSERT_EQ(VoxelMeshGenerator::EdgeTable()[cube], cut) << cube;
        int used = 0, end = 0;
        std::map<std::pair<int, int>, int> directed;
        // A row lists three edge numbers per triangle and ends with -1. At least one of its 16
        // entries must be that end mark, which limits a row to 15 numbers, or five triangles.
        while (end < 16 && row[end] != -1) {
            ++end;
        }
        ASSERT_LT(end, 16) << cube;
        ASSERT_EQ(end % 3, 0) << cube;
        for (int t = 0; t < end; t += 3) {
            for (int k = 0; k < 3; ++k) {
                used |= 1 << row[t + k];
                ++directed[{row[t + k], row[t + (k + 1) % 3]}];
            }
        }
        // Every cut edge carries a vertex, and no triangle uses an edge that the surface does not
        // cross.
        ASSERT_EQ(used, cut) << cube;
        for (const auto& [edge, count] : directed) {
            ASSERT_EQ(count, 1) << cube;
            // Matched by the reverse direction, so the line is shared by two triangles inside the
            // cube.
            if (directed.count({edge.second, edge.first})) {
                continue;
            }
            bool onFace = false;
            for (int axis = 0; axis < 3; ++axis) {
                const int p = midpoint(edge.first, axis), q = midpoint(edge.second, axis);
                // Both ends must lie on the same outer face, that is, share the doubled coordinate
                // 0 or 2 on one axis. An open line through the interior would leave a hole that no
                // neighbouring cube could fill.
                onFace = onFace || (p == q && (p == 0 || p == 2));
            }
            ASSERT_TRUE(onFace) << "case " << cube << " edge " << edge.first << "-" << edge.second;
        }
    }
}

TEST(MarchingCubes, AVoxelSphereAcrossChunksIsClosed) {
    Frame frame(24, 24, 24);
    for (int z = 0; z < 24; ++z) {
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                // Centred at 11.5 with radius 8.5, the ball fills 4 to 19 on each axis. It keeps
                // clear of the frame's first layer, where no surface is made, and crosses the
                // chunk borders at 8 and 16.
                const float dx = x - 11.5f, dy = y - 11.5f, dz = z - 11.5f;
                if (dx * dx + dy * dy + dz * dz <= 8.5f * 8.5f) {
                    frame.Set(x, y, z, Color32(0, 128, 255, 255));
                }
            }
        }
    }
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    frame.MeshAll(8, 0.1f, vertices, indices);
    ExpectClosed(vertices, indices);
}

TEST(MarchingCubes, ALoneVoxelIsAClosedChamferedShellOfItsColour) {
    const Color32 colour(250, 200, 10, 255);
    Frame frame(5, 5, 5);
    frame.Set(2, 2, 2, colour);
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<Color32> colours;
    // The chunk size is larger than the frame, so the whole model is one chunk.
    frame.MeshAll(8, 0.5f, vertices, indices, &colours);
    ExpectClosed(vertices, indices);
    // Starts with the bounds inside out, so the first vertex sets both.
    Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // For the voxel at u = 2 with size 0.5 this is (2 - 0.5) * 0.5 = 0.75; the upper bound is (2 +
    // 1) * 0.5 = 1.5.
    EXPECT_EQ(lo, Vector3(0.75f, 0.75f, 0.75f));  // (u - 0.5) x voxel size
    EXPECT_EQ(hi, Vector3(1.5f, 1.5f, 1.5f));     // (u + 1) x voxel size
    EXPECT_EQ(colours, std::vector<Color32>(colours.size(), colour));
    // One vertex per index: triangles do not share vertices.
    EXPECT_EQ(indices.size(), vertices.size());
}

TEST(MarchingCubes, EmptyChunksAndTheFirstLayerGiveNothing) {
    Frame frame(4, 4, 4);
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    frame.MeshAll(4, 1, vertices, indices);
    EXPECT_TRUE(vertices.empty());
    // Each of the three voxels lies in the first layer of a different axis, and each must give no
    // surface.
    frame.Set(0, 2, 2, Color32(1, 2, 3, 255));
    frame.Set(2, 0, 2, Color32(1, 2, 3, 255));
    frame.Set(2, 2, 0, Color32(1, 2, 3, 255));
    frame.MeshAll(4, 1, vertices, indices);
    EXPECT_TRUE(vertices.empty());

    ChunkBuildArgs flat;
    flat.xExtent = flat.yExtent = 4;
    flat.zExtent = 0;
    ChunkMeshData data;
    // A leftover vertex put there on purpose: with a zero extent the generator must still clear
    // the old contents and not merely return early.
    data.vertices.push_back(Vector3());
    VoxelMeshGenerator::GenerateMarchingCubes(
        data, VoxelGridView::Whole(frame.voxels.data(), 3, 3, 3), flat);
    EXPECT_TRUE(data.vertices.empty() && data.indices.empty() && data.uvs.empty() &&
                data.colours.empty());
}

// Both kinds of mesh face the same way: the top of a voxel looks up.
TEST(MarchingCubes, TrianglesFaceTheEmptySideLikeTheFaceGenerators) {
    Frame frame(4, 4, 4);
    // Kept off layer 0, where marching cubes would draw nothing to compare.
    frame.Set(1, 1, 1, Color32(9, 9, 9, 255));
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    frame.MeshAll(4, 1, vertices, indices);
    ChunkBuildArgs args;
    args.xExtent = args.yExtent = args.zExtent = 4;
    ChunkMeshData faces;
    VoxelMeshGenerator::GenerateMode1(faces, VoxelGridView::Whole(frame.voxels.data(), 3, 3, 3),
                                      args);
    auto topNormal = [](const std::vector<Vector3>& v, const std::vector<int>& idx) {
        float best = -1e9f;
        Vector3 normal;
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const Vector3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
            const Vector3 n = Vector3::Cross(b - a, c - a);
            const float height = a.y + b.y + c.y;
            // Skips triangles without area, whose normal has no direction. The sum of the three y
            // values ranks triangles by mean height, and the strict comparison keeps the first of
            // equals.
            if (n.sqrMagnitude() > 1e-8f && height > best) {
                best = height;
                normal = n;
            }
        }
        return normal;
    };
    // The product is positive when both top normals have the same sign in y. Their lengths differ
    // with triangle size, so only the direction is compared.
    EXPECT_GT(topNormal(vertices, indices).y * topNormal(faces.vertices, faces.indices).y, 0.0f);
}
