// The fast generators against plain voxel-by-voxel versions of the same rules, list for
// list and in the same order, on crowded fixtures and on chunks inside a larger frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/voxel/engine/VoxelMeshGenerator.h"

using namespace blockbox;
using engine::Color32;
using engine::Vector3;

namespace {

// Greedy merging over a mask of face records built one voxel at a time.
void ReferenceGreedy(ChunkMeshData& out, const VoxelGridView& voxels, const ChunkBuildArgs& args) {
    out.Clear();
    const int dims[3] = {args.xExtent, args.yExtent, args.zExtent};
    static constexpr FaceSide kBack[3] = {FaceSide::MinusX, FaceSide::MinusY, FaceSide::MinusZ};
    static constexpr FaceSide kFront[3] = {FaceSide::PlusX, FaceSide::PlusY, FaceSide::PlusZ};
    // The back faces of all three axes come before the front faces. The lists are compared in
    // order, so this loop order matters.
    for (bool back : {true, false}) {
        for (int d = 0; d < 3; ++d) {
            // The two in-plane axes follow d cyclically: for d = 1 (y) the rows run along u = 2
            // (z) and are stacked along v = 0 (x).
            const int u = (d + 1) % 3, v = (d + 2) % 3;
            const FaceSide side = back ? kBack[d] : kFront[d];
            for (int layer = 0; layer < dims[d]; ++layer) {
                // Each layer has its own mask, so quads never span layers. Cells are numbered
                // along u first, which the lookups below rely on.
                std::vector<VoxelFace> mask(static_cast<std::size_t>(dims[u]) * dims[v]);
                std::vector<bool> done(mask.size());
                int x[3] = {0, 0, 0};
                x[d] = layer;
                for (x[v] = 0; x[v] < dims[v]; ++x[v]) {
                    for (x[u] = 0; x[u] < dims[u]; ++x[u]) {
                        VoxelMeshGenerator::BuildVoxelFace(mask[x[u] + dims[u] * x[v]], x[0], x[1],
                                                           x[2], side, voxels, args);
                    }
                }
                // A cell can join only while unclaimed, visible and equal to the starting face.
                // Callers check the range, since i past the row end would read the next row.
                auto open = [&](int i, int j, const VoxelFace& face) {
                    const std::size_t n = i + static_cast<std::size_t>(dims[u]) * j;
                    return !done[n] && mask[n].Visible && mask[n] == face;
                };
                for (int j = 0; j < dims[v]; ++j) {
                    for (int i = 0; i < dims[u]; ++i) {
                        const VoxelFace face = mask[i + dims[u] * j];
                        if (!open(i, j, face)) {
                            continue;
                        }
                        int width = 1, height = 1;
                        // Width is settled first, then height grows by whole rows; the other way
                        // round could give different quads.
                        while (i + width < dims[u] && open(i + width, j, face)) {
                            ++width;
                        }
                        // One closed cell rejects its whole row: with width 3 and cells open,
                        // open, closed, rowOpen turns false at k = 2, height stays and the growth
                        // ends.
                        for (bool rowOpen = true; rowOpen && j + height < dims[v];) {
                            for (int k = 0; k < width && rowOpen; ++k) {
                                rowOpen = open(i + k, j + height, face);
                            }
                            height += rowOpen ? 1 : 0;
                        }
                        for (int l = 0; l < height; ++l) {
                            for (int k = 0; k < width; ++k) {
                                done[i + k + static_cast<std::size_t>(dims[u]) * (j + l)] = true;
                            }
                        }
                        // All four corners start at cell (i, j), on the layer's own plane for back
                        // faces and one further for front faces; p[3] stays there. For a +x face
                        // with layer 2, i = 1, j = 3, width 2 and height 1 they become (3, 3, 3),
                        // (3, 3, 4), (3, 1, 4) and (3, 1, 3).
                        float p[4][3] = {};
                        for (float* corner : p) {
                            corner[d] = static_cast<float>(back ? layer : layer + 1);
                            corner[u] = static_cast<float>(i);
                            corner[v] = static_cast<float>(j);
                        }
                        p[0][u] += width;                     // A
                        p[1][u] += width, p[1][v] += height;  // B
                        p[2][v] += height;                    // C
                        auto at = [](const float c[3]) { return Vector3(c[0], c[1], c[2]); };
                        VoxelMeshGenerator::AddFaceQuad(side, face, back, out, at(p[0]), at(p[1]),
                                                        at(p[2]), at(p[3]), args.voxelSize,
                                                        args.faceOverlap, args.occlusionStrength);
                    }
                }
            }
        }
    }
}

// The first active voxel of the cell and its neighbours above, in the generator's order.
Color32 CellColour(const VoxelGridView& voxels, int vx, int vy, int vz) {
    // The order decides the colour when several are active: the cell itself, its three axis
    // neighbours, the three a step away on two axes, then the far diagonal.
    static constexpr int kSteps[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                         {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (const auto& step : kSteps) {
        if (voxels.IsActiveAt(vx + step[0], vy + step[1], vz + step[2])) {
            return voxels.At(vx + step[0], vy + step[1], vz + step[2]).Color;
        }
    }
    return Color32(255, 0, 0, 255);
}

// Every cube of the sample grid, one after another.
void ReferenceMarchingCubes(ChunkMeshData& out, const VoxelGridView& voxels,
                            const ChunkBuildArgs& args) {
    out.Clear();
    const auto& corners = VoxelMeshGenerator::CubeCorners();
    const auto& edges = VoxelMeshGenerator::CubeEdges();
    // Two samples a voxel make 16 cubes along an 8-wide chunk.
    for (int z = 0; z < 2 * args.zExtent; ++z) {
        for (int y = 0; y < 2 * args.yExtent; ++y) {
            for (int x = 0; x < 2 * args.xExtent; ++x) {
                int cube = 0;
                for (int k = 0; k < 8; ++k) {
                    // Corner k sets bit k: with only corners 0 and 3 solid the index is 1 + 8 = 9.
                    cube |= VoxelMeshGenerator::IsSampleSolid(voxels, x + corners[k][0],
                                                              y + corners[k][1], z + corners[k][2],
                                                              args.x0, args.y0, args.z0)
                                ? 1 << k
                                : 0;
                }
                const auto& row = VoxelMeshGenerator::TriangleTable()[cube];
                // A row lists edge numbers, three to a triangle, and ends at the first -1, so a
                // row starting with -1 adds nothing.
                for (int t = 0; t < 16 && row[t] != -1; t += 3) {
                    const int n = static_cast<int>(out.vertices.size());
                    for (int k = 0; k < 3; ++k) {
                        const auto& edge = edges[row[t + k]];
                        // The vertex goes to an end of the edge, not between the ends: if edge[0]
                        // is solid it takes edge[1], otherwise edge[0]. On an edge crossing the
                        // surface that is the empty end.
                        const auto& at =
                            (cube & (1 << edge[0])) ? corners[edge[1]] : corners[edge[0]];
                        // Samples are half a voxel apart: sample 5 at voxel size 0.3 lands at
                        // 0.75, measured from the chunk's corner.
                        out.vertices.push_back(Vector3(static_cast<float>(x + at[0]),
                                                       static_cast<float>(y + at[1]),
                                                       static_cast<float>(z + at[2])) *
                                               args.voxelSize * 0.5f);
                        // Halving maps cubes 2n and 2n + 1 to voxel n: cube 5 of a chunk with x0 =
                        // 8 takes its colour from frame voxel 10.
                        out.colours.push_back(CellColour(voxels, args.x0 + (x >> 1),
                                                         args.y0 + (y >> 1), args.z0 + (z >> 1)));
                        out.uvs.emplace_back(0.0f, 0.0f);
                    }
                    // Vertices are not shared, so a triangle's numbers start at n, the size before
                    // its three were added. They are listed backwards, which reverses the winding
                    // of the table's order.
                    out.indices.insert(out.indices.end(), {n + 2, n + 1, n});
                }
            }
        }
    }
}

// Random50 mixes active, hidden and empty voxels. In Checkerboard no two filled voxels share a
// side, so no face is covered. Hills has solid columns with uneven tops.
enum class Fill { Random50, Checkerboard, Hills };

// The fixed seed makes a frame depend only on its fill and size. It advances for empty voxels too,
// so reordering the loops changes the colours and with them the hashes below.
std::vector<Voxel> MakeFrame(Fill fill, int X, int Y, int Z) {
    std::vector<Voxel> voxels(static_cast<std::size_t>(X) * Y * Z);
    std::uint32_t seed = 7;
    for (int z = 0; z < Z; ++z) {
        for (int y = 0; y < Y; ++y) {
            for (int x = 0; x < X; ++x) {
                seed = seed * 1103515245u + 12345u;
                const std::uint8_t shade = static_cast<std::uint8_t>((seed >> 20) % 3 * 60);
                bool on = false;
                VoxelState state = VoxelState::Active;
                switch (fill) {
                    case Fill::Random50:
                        on = (seed >> 16) % 2 == 0;
                        state = (seed >> 24) % 7 == 0 ? VoxelState::Hidden : VoxelState::Active;
                        break;
                    case Fill::Checkerboard:
                        on = (x + y + z) % 2 == 0;
                        break;
                    case Fill::Hills:
                        // Columns are 6 to 10 high: x = 2, z = 0 gives 14 % 5 = 4, so y = 0 to 9
                        // is filled.
                        on = y < 6 + (x * 7 + z * 3) % 5;
                        break;
                }
                if (on) {
                    // Blue rises by 9 a layer and reaches 207 at y = 23, so it fits a byte and no
                    // two layers share a colour.
                    voxels[x + X * (y + Y * z)] = Voxel(
                        state, 128, Color32(shade, 90, static_cast<std::uint8_t>(y * 9), 255));
                }
            }
        }
    }
    return voxels;
}

// With unequal sizes the helper returns at once, but its caller carries on, as a fatal assertion
// leaves only the function it stands in.
void ExpectSameLists(const ChunkMeshData& fast, const ChunkMeshData& reference) {
    ASSERT_EQ(fast.vertices.size(), reference.vertices.size());
    EXPECT_TRUE(fast.vertices == reference.vertices);
    EXPECT_TRUE(fast.colours == reference.colours);
    EXPECT_TRUE(fast.uvs == reference.uvs);
    EXPECT_TRUE(fast.indices == reference.indices);
}

using Generator = void (*)(ChunkMeshData&, const VoxelGridView&, const ChunkBuildArgs&);

// Chunks of up to 8 over a 20 x 18 x 19 frame: the far chunks are cut short.
void CompareEveryChunk(Generator fast, Generator reference, float occlusion, float overlap) {
    // Along x the chunks are 8, 8 and 4 wide, along y 8, 8 and 2, along z 8, 8 and 3: 27 chunks a
    // fill, 81 a call.
    constexpr int X = 20, Y = 18, Z = 19, kChunk = 8;
    for (Fill fill : {Fill::Random50, Fill::Checkerboard, Fill::Hills}) {
        const std::vector<Voxel> voxels = MakeFrame(fill, X, Y, Z);
        const VoxelGridView whole = VoxelGridView::Whole(voxels.data(), X - 1, Y - 1, Z - 1);
        for (int z0 = 0; z0 < Z; z0 += kChunk) {
            for (int y0 = 0; y0 < Y; y0 += kChunk) {
                for (int x0 = 0; x0 < X; x0 += kChunk) {
                    ChunkBuildArgs args;
                    args.x0 = x0, args.y0 = y0, args.z0 = z0;
                    args.xExtent = std::min(kChunk, X - x0);
                    args.yExtent = std::min(kChunk, Y - y0);
                    args.zExtent = std::min(kChunk, Z - z0);
                    args.voxelSize = 0.3f;
                    args.occlusionStrength = occlusion;
                    args.faceOverlap = overlap;
                    ChunkMeshData a, b;
                    // Both get the view of the whole frame, so at a chunk's border the neighbours
                    // beyond it can be read.
                    fast(a, whole, args);
                    reference(b, whole, args);
                    SCOPED_TRACE(testing::Message() << "fill " << static_cast<int>(fill)
                                                    << " chunk " << x0 << "," << y0 << "," << z0);
                    ExpectSameLists(a, b);
                }
            }
        }
    }
}

// FNV-1a over every byte of the four lists, in order.
std::uint64_t ListsHash(const ChunkMeshData& data) {
    // One running hash covers all four lists, so their order counts. Working on bytes is stricter
    // than comparing numbers: 0.0f equals -0.0f but hashes differently. The element types must
    // have no padding, whose bytes carry no fixed value.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const void* bytes, std::size_t length) {
        const auto* at = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < length; ++i) {
            hash = (hash ^ at[i]) * 1099511628211ull;
        }
    };
    add(data.vertices.data(), data.vertices.size() * sizeof(Vector3));
    add(data.uvs.data(), data.uvs.size() * sizeof(engine::Vector2));
    add(data.colours.data(), data.colours.size() * sizeof(Color32));
    add(data.indices.data(), data.indices.size() * sizeof(int));
    return hash;
}

}  // namespace

// The lists of whole 24^3 chunks stay bit for bit those of the first, plainly written
// generators (hashes taken from them), whatever the fast paths do.
TEST(MeshingReference, WholeChunksKeepTheirExactLists) {
    struct Case {
        Fill fill;
        int mode;
        float overlap;
        std::uint64_t hash;
    };
    // Each hash depends on MakeFrame and on the voxel size, occlusion strength and overlap set
    // below; changing any of them calls for new values.
    const Case cases[] = {
        {Fill::Random50, 0, 0.0f, 0x1f0811b815ef05c6ull},
        {Fill::Checkerboard, 0, 0.0f, 0x57c45aa07828ed5dull},
        {Fill::Hills, 0, 0.0f, 0x59442e908d18bc62ull},
        {Fill::Hills, 0, 0.01f, 0x7455f1f3d799f852ull},
        {Fill::Random50, 1, 0.0f, 0x6e7f10e81444e6caull},
        {Fill::Hills, 1, 0.01f, 0x5d10a54ca96f694aull},
        {Fill::Random50, 2, 0.0f, 0x65c46102606b760cull},
        {Fill::Checkerboard, 2, 0.0f, 0x7de619efc0c71212ull},
        {Fill::Hills, 2, 0.0f, 0xa6b41067d42d3fdbull},
    };
    constexpr int kSize = 24;
    for (const Case& c : cases) {
        const std::vector<Voxel> voxels = MakeFrame(c.fill, kSize, kSize, kSize);
        ChunkBuildArgs args;
        args.xExtent = args.yExtent = args.zExtent = kSize;
        args.voxelSize = 0.3f;
        args.occlusionStrength = 0.2f;
        args.faceOverlap = c.overlap;
        ChunkMeshData data;
        VoxelMeshGenerator::Build(
            c.mode, data, VoxelGridView::Whole(voxels.data(), kSize - 1, kSize - 1, kSize - 1),
            args);
        EXPECT_EQ(ListsHash(data), c.hash) << "fill " << static_cast<int>(c.fill) << " mode "
                                           << c.mode << " overlap " << c.overlap;
    }
}

TEST(MeshingReference, GreedyMatchesTheVoxelByVoxelMerge) {
    for (float occlusion : {0.0f, 0.2f, 0.55f}) {
        CompareEveryChunk(VoxelMeshGenerator::GenerateGreedy, ReferenceGreedy, occlusion, 0.0f);
    }
    CompareEveryChunk(VoxelMeshGenerator::GenerateGreedy, ReferenceGreedy, 0.2f, 0.01f);
}

TEST(MeshingReference, MarchingCubesMatchesTheCubeByCubeWalk) {
    CompareEveryChunk(VoxelMeshGenerator::GenerateMarchingCubes, ReferenceMarchingCubes, 0.2f,
                      0.0f);
}

// A 32-wide chunk needs more than one 64-bit word per row once its border is added.
TEST(MeshingReference, WideChunksMatchToo) {
    constexpr int X = 70, Y = 5, Z = 4;
    // At 5 layers the Hills columns, at least 6 high, fill the frame completely, so this case is
    // one solid block beside the random one.
    for (Fill fill : {Fill::Random50, Fill::Hills}) {
        const std::vector<Voxel> voxels = MakeFrame(fill, X, Y, Z);
        ChunkBuildArgs args;
        args.x0 = 1;
        args.xExtent = 66;
        args.yExtent = Y;
        args.zExtent = Z;
        const VoxelGridView whole = VoxelGridView::Whole(voxels.data(), X - 1, Y - 1, Z - 1);
        ChunkMeshData a, b;
        VoxelMeshGenerator::GenerateGreedy(a, whole, args);
        ReferenceGreedy(b, whole, args);
        ExpectSameLists(a, b);
        // a and b still hold the greedy lists, so the match also needs both generators to clear
        // them first.
        VoxelMeshGenerator::GenerateMarchingCubes(a, whole, args);
        ReferenceMarchingCubes(b, whole, args);
        ExpectSameLists(a, b);
    }
}
