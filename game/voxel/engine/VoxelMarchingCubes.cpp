// Marching cubes over a solid/empty sample grid of twice the voxel resolution: each cut
// edge's vertex sits on its empty corner, each triangle has one flat colour.
#include <algorithm>
#include <vector>

#include "game/voxel/engine/VoxelMeshGenerator.h"

namespace blockbox {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

constexpr std::array<std::array<int, 3>, 8> kCorners = {
    {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}};
constexpr std::array<std::array<int, 2>, 12> kEdges = {{{0, 1},
                                                        {1, 2},
                                                        {2, 3},
                                                        {3, 0},
                                                        {4, 5},
                                                        {5, 6},
                                                        {6, 7},
                                                        {7, 4},
                                                        {0, 4},
                                                        {1, 5},
                                                        {2, 6},
                                                        {3, 7}}};
const Color32 kNoColour(255, 0, 0, 255);

// The colour of the first active voxel of the cube's voxel cell and its neighbours above.
Color32 CubeColour(const VoxelGridView& voxels, int vx, int vy, int vz) {
    const bool nx = vx < voxels.xMax, ny = vy < voxels.yMax, nz = vz < voxels.zMax;
    struct Step {
        int dx, dy, dz;
        bool allowed;
    };
    const Step steps[8] = {
        {0, 0, 0, true},     {1, 0, 0, nx},       {0, 1, 0, ny},       {0, 0, 1, nz},
        {1, 1, 0, nx && ny}, {1, 0, 1, nx && nz}, {0, 1, 1, ny && nz}, {1, 1, 1, nx && ny && nz}};
    for (const Step& step : steps) {
        if (step.allowed) {
            const Voxel& voxel = voxels.At(vx + step.dx, vy + step.dy, vz + step.dz);
            if (voxel.IsActive()) {
                return voxel.Color;
            }
        }
    }
    return kNoColour;
}

}  // namespace

const std::array<std::array<int, 3>, 8>& VoxelMeshGenerator::CubeCorners() {
    return kCorners;
}

const std::array<std::array<int, 2>, 12>& VoxelMeshGenerator::CubeEdges() {
    return kEdges;
}

bool VoxelMeshGenerator::IsSampleSolid(const VoxelGridView& voxels, int sx, int sy, int sz, int x0,
                                       int y0, int z0) {
    const int gx = x0 + (sx >> 1), gy = y0 + (sy >> 1), gz = z0 + (sz >> 1);
    if (gx < 1 || gy < 1 || gz < 1 || gx > voxels.xMax || gy > voxels.yMax || gz > voxels.zMax) {
        return false;
    }
    return voxels.At(gx, gy, gz).IsActive();
}

void VoxelMeshGenerator::GenerateMarchingCubes(ChunkMeshData& out, const VoxelGridView& voxels,
                                               const ChunkBuildArgs& args) {
    out.Clear();
    const int ex = args.xExtent, ey = args.yExtent, ez = args.zExtent;
    if (ex <= 0 || ey <= 0 || ez <= 0) {
        return;
    }
    // A sample's solidity depends only on its voxel: read each voxel once, the chunk's
    // own and the first layer of the next chunk on each axis.
    const int nx = ex + 1, ny = ey + 1, nz = ez + 1;
    thread_local std::vector<std::uint8_t> solid;
    solid.assign(static_cast<std::size_t>(nx) * ny * nz, 0);
    for (int k = 0; k < nz; ++k) {
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                solid[i + nx * (j + ny * k)] =
                    IsSampleSolid(voxels, 2 * i, 2 * j, 2 * k, args.x0, args.y0, args.z0) ? 1 : 0;
            }
        }
    }
    // A cube's corners belong to the voxels of its lowest sample's cell and the cells one
    // above on each axis; where those 2 x 2 x 2 voxels agree, its cubes are all solid or
    // all empty and draw nothing.
    thread_local std::vector<std::uint8_t> mixed;
    mixed.assign(static_cast<std::size_t>(ex) * ey * ez, 0);
    for (int k = 0; k < ez; ++k) {
        for (int j = 0; j < ey; ++j) {
            for (int i = 0; i < ex; ++i) {
                const std::uint8_t* at = &solid[i + nx * (j + ny * k)];
                const int sum = at[0] + at[1] + at[nx] + at[nx + 1] + at[nx * ny] +
                                at[nx * ny + 1] + at[nx * ny + nx] + at[nx * ny + nx + 1];
                mixed[i + ex * (j + ey * k)] = (sum != 0 && sum != 8) ? 1 : 0;
            }
        }
    }
    auto sampleSolid = [&](int sx, int sy, int sz) {
        return solid[(sx >> 1) + nx * ((sy >> 1) + ny * (sz >> 1))];
    };

    const auto& edgeTable = EdgeTable();
    const auto& triangleTable = TriangleTable();
    for (int z = 0; z < 2 * ez; ++z) {
        for (int y = 0; y < 2 * ey; ++y) {
            const std::uint8_t* mixedRow =
                &mixed[static_cast<std::size_t>(ex) * ((y >> 1) + ey * (z >> 1))];
            for (int x = 0; x < 2 * ex; ++x) {
                if (!mixedRow[x >> 1]) {
                    // On to the first cube of the next mixed cell of the row.
                    const std::uint8_t* next = std::find(mixedRow + (x >> 1) + 1, mixedRow + ex, 1);
                    x = static_cast<int>(next - mixedRow) * 2 - 1;
                    continue;
                }
                int cube = 0;
                for (int k = 0; k < 8; ++k) {
                    if (sampleSolid(x + kCorners[k][0], y + kCorners[k][1], z + kCorners[k][2])) {
                        cube |= 1 << k;
                    }
                }
                if (cube == 0 || cube == 255) {
                    continue;
                }
                Vector3 edgeVertex[12];
                const int cut = edgeTable[cube];
                for (int e = 0; e < 12; ++e) {
                    if (!(cut & (1 << e))) {
                        continue;
                    }
                    const int a = kEdges[e][0], b = kEdges[e][1];
                    const auto& at = (cube & (1 << a)) ? kCorners[b] : kCorners[a];
                    edgeVertex[e] =
                        Vector3(static_cast<float>(x + at[0]), static_cast<float>(y + at[1]),
                                static_cast<float>(z + at[2]));
                }
                const Color32 colour =
                    CubeColour(voxels, args.x0 + (x >> 1), args.y0 + (y >> 1), args.z0 + (z >> 1));
                const auto& row = triangleTable[cube];
                for (int t = 0; t + 2 < 16 && row[t] != -1; t += 3) {
                    const int n = static_cast<int>(out.vertices.size());
                    for (int k = 0; k < 3; ++k) {
                        out.vertices.push_back(edgeVertex[row[t + k]] * args.voxelSize * 0.5f);
                    }
                    out.indices.insert(out.indices.end(), {n + 2, n + 1, n});
                    out.colours.insert(out.colours.end(), {colour, colour, colour});
                    out.uvs.insert(out.uvs.end(), {Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)});
                }
            }
        }
    }
}

}  // namespace blockbox
