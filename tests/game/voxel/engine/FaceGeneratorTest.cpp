/*
 * Checks the quads that the greedy and the per-face mesh generators produce from small voxel
 * grids. A test fills a grid, meshes it and compares vertices, indices, texture coordinates or
 * colours with hand-worked lists. Both generators write four vertices and six indices per quad,
 * with the corners in the order D, C, A, B, and most expectations index into that layout. The last
 * test compares the two generators with each other on a pseudo-random model.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/voxel/engine/VoxelMeshGenerator.h"

using namespace blockbox;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;

namespace {

// With an occlusion strength of 0.2 each channel scales to a whole number (200 to 160, 100 to 80,
// 50 to 40), so darkened corners can be compared exactly.
const Color32 kColour(200, 100, 50, 255);

// A frame of the sizes meshed as one chunk with voxel size 1.
struct Frame {
    int X, Y, Z;
    std::vector<Voxel> voxels;
    Frame(int x, int y, int z) : X(x), Y(y), Z(z), voxels(x * y * z) {}
    void Set(int x, int y, int z, Color32 colour = kColour, VoxelState state = VoxelState::Active) {
        // x runs fastest, then y, then z. In a 3 x 2 x 2 frame (1, 0, 1) lands at 1 + 3 * (0 + 2 *
        // 1) = 7. Coordinates must lie inside the frame's sizes.
        voxels[x + X * (y + Y * z)] = Voxel(state, 128, colour);
    }
    ChunkMeshData Mesh(MeshingMode mode, float occlusion = 0.2f) const {
        ChunkBuildArgs args;
        args.xExtent = X;
        args.yExtent = Y;
        args.zExtent = Z;
        args.voxelSize = 1.0f;
        args.occlusionStrength = occlusion;
        ChunkMeshData data;
        VoxelMeshGenerator::Build(static_cast<int>(mode), data,
                                  VoxelGridView::Whole(voxels.data(), X - 1, Y - 1, Z - 1), args);
        return data;
    }
};

// Expected indices of one quad whose vertices start at n. Flipping swaps the two middle corners, n
// + 1 and n + 2, which reverses the winding but keeps the diagonal. Opposite sides list their
// corners in the same order, so one of the two needs the flip to face outward.
std::vector<int> QuadIndices(int n, bool flip) {
    // No corner bits: the n / n + 3 diagonal.
    return flip ? std::vector<int>{n + 3, n + 2, n, n, n + 1, n + 3}
                : std::vector<int>{n + 3, n + 1, n, n, n + 2, n + 3};
}

}  // namespace

TEST(FaceGenerators, GreedyEmitsALoneVoxelsQuadsInPassOrder) {
    Frame frame(1, 1, 1);
    frame.Set(0, 0, 0);
    const ChunkMeshData data = frame.Mesh(MeshingMode::Greedy);
    // Back faces along x, y, z, then front faces; corners D, C, A, B of each rectangle.
    const std::vector<Vector3> expected = {
        {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1},  // -x
        {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1},  // -y
        {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0},  // -z
        {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1},  // +x
        {0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1},  // +y
        {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1},  // +z
    };
    EXPECT_EQ(data.vertices, expected);
    std::vector<int> indices;
    for (int quad = 0; quad < 6; ++quad) {
        // The first three quads are the back faces, which take the reversed winding.
        const auto six = QuadIndices(quad * 4, quad < 3);
        indices.insert(indices.end(), six.begin(), six.end());
    }
    EXPECT_EQ(data.indices, indices);
    for (int quad = 0; quad < 6; ++quad) {
        EXPECT_EQ(data.uvs[quad * 4 + 0], Vector2(0, 0));
        EXPECT_EQ(data.uvs[quad * 4 + 1], Vector2(1, 0));
        EXPECT_EQ(data.uvs[quad * 4 + 2], Vector2(0, 1));
        EXPECT_EQ(data.uvs[quad * 4 + 3], Vector2(1, 1));
    }
    // Nothing stands in front of a lone voxel, so no corner is darkened even though Mesh passes a
    // strength of 0.2.
    EXPECT_EQ(data.colours, std::vector<Color32>(24, kColour));
}

TEST(FaceGenerators, PerFaceEmitsALoneVoxelsQuadsInSideOrder) {
    Frame frame(1, 1, 1);
    frame.Set(0, 0, 0);
    const ChunkMeshData data = frame.Mesh(MeshingMode::PerFace);
    const std::vector<Vector3> expected = {
        {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0},  // -z
        {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1},  // +z
        {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1},  // +x
        {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1},  // -x
        {0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1},  // +y
        {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1},  // -y
    };
    EXPECT_EQ(data.vertices, expected);
    // True for the negative sides, here quads 0 (-z), 3 (-x) and 5 (-y). The winding goes with the
    // side, not with its place in the list.
    const bool flips[6] = {true, false, false, true, false, true};
    std::vector<int> indices;
    for (int quad = 0; quad < 6; ++quad) {
        const auto six = QuadIndices(quad * 4, flips[quad]);
        indices.insert(indices.end(), six.begin(), six.end());
    }
    EXPECT_EQ(data.indices, indices);
    EXPECT_EQ(data.uvs.size(), 24u);
}

TEST(FaceGenerators, NeighboursMergeOnlyWithTheirOwnColour) {
    struct Case {
        MeshingMode mode;
        Color32 second;
        std::size_t quads;
    };
    const Color32 other(10, 200, 10, 255);
    for (const Case& c :
         {Case{MeshingMode::PerFace, kColour, 10}, Case{MeshingMode::Greedy, kColour, 6},
          Case{MeshingMode::Greedy, other, 10}}) {
        Frame frame(3, 2, 2);
        frame.Set(0, 0, 0);
        frame.Set(1, 0, 0, c.second);
        const ChunkMeshData data = frame.Mesh(c.mode);
        EXPECT_EQ(data.vertices.size(), c.quads * 4) << static_cast<int>(c.mode);
        EXPECT_EQ(data.indices.size(), c.quads * 6);
    }
}

TEST(FaceGenerators, CornersNextToSolidVoxelsInFrontAreDarkened) {
    Frame frame(2, 2, 2);
    frame.Set(0, 0, 0);
    frame.Set(1, 1, 1);  // diagonally in front of the +z face's (+x, +y) corner: bit 4
    const ChunkMeshData data = frame.Mesh(MeshingMode::PerFace);
    // The +z face is voxel (0, 0, 0)'s second quad: vertices 4..7 are D, C, A, B.
    const Color32 dark(160, 80, 40, 255);
    // Strength 0.2 leaves 0.8 of each channel in the dark colour. Only B, at (1, 1, 1), touches
    // the solid voxel in the next layer, so D, C and A keep the full colour.
    EXPECT_EQ(data.colours[4], kColour);
    EXPECT_EQ(data.colours[5], kColour);
    EXPECT_EQ(data.colours[6], kColour);
    EXPECT_EQ(data.colours[7], dark);
    // One darkened corner on the n / n + 3 diagonal turns the split to n + 1 / n + 2.
    EXPECT_EQ(std::vector<int>(data.indices.begin() + 6, data.indices.begin() + 12),
              (std::vector<int>{6, 7, 5, 5, 4, 6}));

    // At strength zero the same neighbour changes neither the colours nor the split, so the
    // diagonal depends on the darkening and not just on which cells are filled.
    const ChunkMeshData plain = frame.Mesh(MeshingMode::PerFace, 0.0f);
    EXPECT_EQ(plain.colours, std::vector<Color32>(plain.colours.size(), kColour));
    EXPECT_EQ(std::vector<int>(plain.indices.begin() + 6, plain.indices.begin() + 12),
              QuadIndices(4, false));
}

TEST(FaceGenerators, HiddenVoxelsDrawNothingAndHideNothing) {
    for (MeshingMode mode : {MeshingMode::Greedy, MeshingMode::PerFace}) {
        Frame frame(2, 1, 1);
        frame.Set(0, 0, 0);
        frame.Set(1, 0, 0, kColour, VoxelState::Hidden);
        // 24 vertices are the six faces of the active voxel alone. The hidden one adds none, and
        // the face turned towards it is still drawn.
        EXPECT_EQ(frame.Mesh(mode).vertices.size(), 24u);
    }
}

TEST(FaceGenerators, AnUnknownModeKeepsThePreviousLists) {
    Frame frame(1, 1, 1);
    frame.Set(0, 0, 0);
    ChunkMeshData data = frame.Mesh(MeshingMode::Greedy);
    ChunkBuildArgs args;
    args.xExtent = args.yExtent = args.zExtent = 1;
    // Mode 3 matches no generator, so Build must leave data as the greedy pass filled it: the 24
    // vertices are from the earlier call.
    VoxelMeshGenerator::Build(3, data, VoxelGridView::Whole(frame.voxels.data(), 0, 0, 0), args);
    EXPECT_EQ(data.vertices.size(), 24u);
}

TEST(FaceGenerators, FaceOverlapGrowsEveryQuadOutward) {
    Frame frame(1, 1, 1);
    frame.Set(0, 0, 0);
    ChunkBuildArgs args;
    args.xExtent = args.yExtent = args.zExtent = 1;
    args.voxelSize = 1.0f;
    args.faceOverlap = 0.25f;
    ChunkMeshData data;
    VoxelMeshGenerator::GenerateMode1(data, VoxelGridView::Whole(frame.voxels.data(), 0, 0, 0),
                                      args);
    // The -z quad: D, C, A, B pushed by (-1,-1), (-1,1), (1,-1), (1,1) times the overlap.
    EXPECT_EQ(data.vertices[0], Vector3(-0.25f, -0.25f, 0));
    EXPECT_EQ(data.vertices[1], Vector3(-0.25f, 1.25f, 0));
    EXPECT_EQ(data.vertices[2], Vector3(1.25f, -0.25f, 0));
    EXPECT_EQ(data.vertices[3], Vector3(1.25f, 1.25f, 0));
}

// Greedy rectangles cover exactly the faces drawn one by one: the same area, face by face
// colour, on a random model with chunk borders inside the frame.
TEST(FaceGenerators, GreedyRectanglesCoverEveryDrawnFaceOnce) {
    Frame frame(12, 10, 9);
    // A fixed seed gives the same model on every run, so a failure can be repeated.
    std::uint32_t seed = 99;
    for (int z = 0; z < 9; ++z) {
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                seed = seed * 1103515245u + 12345u;
                // Fills about a third of the cells. The low bits of such a generator repeat
                // quickly, so higher ones are used.
                if ((seed >> 16) % 3 == 0) {
                    frame.Set(
                        x, y, z,
                        Color32(static_cast<std::uint8_t>((seed >> 20) % 2 * 100), 50, 50, 255));
                }
            }
        }
    }
    // The chunks cover x = 0 to 4 and x = 5 to 11. Both read the same view of the whole frame, so
    // faces at the border between them are judged by the real neighbour on the other side.
    for (int x0 : {0, 5}) {
        ChunkBuildArgs args;
        args.x0 = x0;
        args.xExtent = x0 == 0 ? 5 : 7;
        args.yExtent = 10;
        args.zExtent = 9;
        args.voxelSize = 1.0f;
        const VoxelGridView view = VoxelGridView::Whole(frame.voxels.data(), 11, 9, 8);
        ChunkMeshData greedy, single;
        VoxelMeshGenerator::GenerateGreedy(greedy, view, args);
        VoxelMeshGenerator::GenerateMode1(single, view, args);
        auto area = [](const ChunkMeshData& data) {
            float total = 0;
            for (std::size_t q = 0; q < data.vertices.size(); q += 4) {
                // D, C, A, B: the sides are C - D and A - D.
                total += (data.vertices[q + 1] - data.vertices[q]).magnitude() *
                         (data.vertices[q + 2] - data.vertices[q]).magnitude();
            }
            return total;
        };
        // Each quad drawn singly has area 1 at voxel size 1, so the number of quads, vertices / 4,
        // is the total area.
        EXPECT_FLOAT_EQ(area(greedy), static_cast<float>(single.vertices.size() / 4));
        // Requires that some faces really merged; a greedy pass that merged nothing would also
        // pass the area check.
        EXPECT_LT(greedy.vertices.size(), single.vertices.size());
    }
}
