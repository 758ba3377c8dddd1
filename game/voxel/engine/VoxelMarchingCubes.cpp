// Marching cubes over a solid/empty sample grid of twice the voxel resolution: each cut
// edge's vertex sits on its empty corner, each triangle has one flat colour.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

// One cube case as the corners its triangles' vertices sit on, in emitting order: each
// corner's x offset, and its y and z offsets as y + 2 z.
struct CubeCase {
    int vertexCount = 0;
    std::array<std::uint8_t, 15> x{};
    std::array<std::uint8_t, 15> yz{};
};

// The y and z coordinates of a vertex.
struct YZ {
    float y, z;
};

// Per case of a voxel cell (bit di + 2 dj + 4 dk: the voxel at (i + di, j + dj, k + dk)
// is solid) and per cube parity (bit 1 x, 2 y, 4 z odd), the case of the cube, and the
// vertices the cell's eight cubes make.
struct CellCases {
    std::array<CubeCase, 256> cubes;
    std::array<std::array<std::uint8_t, 256>, 8> subCube{};
    std::array<int, 256> cellVertices{};
};

const CellCases& Cases() {
    static const CellCases cases = [] {
        CellCases made;
        const auto& triangles = VoxelMeshGenerator::TriangleTable();
        for (int cube = 0; cube < 256; ++cube) {
            CubeCase& c = made.cubes[cube];
            for (int t = 0; t + 2 < 16 && triangles[cube][t] != -1; t += 3) {
                for (int k = 0; k < 3; ++k) {
                    const int a = kEdges[triangles[cube][t + k]][0],
                              b = kEdges[triangles[cube][t + k]][1];
                    const auto& at = (cube & (1 << a)) ? kCorners[b] : kCorners[a];
                    c.x[c.vertexCount] = static_cast<std::uint8_t>(at[0]);
                    c.yz[c.vertexCount++] = static_cast<std::uint8_t>(at[1] | at[2] << 1);
                }
            }
        }
        for (int parity = 0; parity < 8; ++parity) {
            const int p[3] = {parity & 1, (parity >> 1) & 1, (parity >> 2) & 1};
            for (int code = 0; code < 256; ++code) {
                int cube = 0;
                for (int k = 0; k < 8; ++k) {
                    const int di = (p[0] + kCorners[k][0]) >> 1, dj = (p[1] + kCorners[k][1]) >> 1,
                              dk = (p[2] + kCorners[k][2]) >> 1;
                    cube |= ((code >> (di + 2 * dj + 4 * dk)) & 1) << k;
                }
                made.subCube[parity][code] = static_cast<std::uint8_t>(cube);
                made.cellVertices[code] += made.cubes[cube].vertexCount;
            }
        }
        return made;
    }();
    return cases;
}

// Sample coordinate s along an axis in chunk units: s * voxel size * 0.5, as a vertex
// position needs it, for every s of the chunk.
void SampleCoordinates(std::vector<float>& coordinates, int samples, float voxelSize) {
    coordinates.resize(static_cast<std::size_t>(samples) + 1);
    for (int s = 0; s <= samples; ++s) {
        coordinates[s] = static_cast<float>(s) * voxelSize * 0.5f;
    }
}

// Writes the triangles straight into the vertex, colour and index lists, which are grown
// a step at a time just ahead of the writes: the growth's fill is still in cache when the
// real values land on it, so the large lists are not streamed through memory twice.
class TriangleWriter {
public:
    // `total` is the exact vertex count of the chunk; the lists are reserved for it.
    TriangleWriter(ChunkMeshData& out, std::size_t total) : out_(out), total_(total) {}

    // Room for the vertices of one voxel cell: two cubes of at most 15 each.
    void MakeRoomForCell() {
        if (room_ < 30) {
            Grow();
        }
    }
    // The cube's triangles in one colour at sample x of a row; x points at the coordinates
    // of x offsets 0 and 1, yz holds the row's y and z coordinates by offset y + 2 z.
    void AddCube(const CubeCase& cube, const float* x, const YZ yz[4], Color32 colour) {
        // Locals, so that the byte-sized colour stores cannot make the compiler reload them
        // from the members.
        const int count = cube.vertexCount;
        const std::uint8_t* xOffset = cube.x.data();
        const std::uint8_t* yzOffset = cube.yz.data();
        const float xs[2] = {x[0], x[1]};
        const YZ yzs[4] = {yz[0], yz[1], yz[2], yz[3]};
        Vector3* vertex = vertex_;
        Color32* colours = colour_;
        int* indices = index_;
        const int n = first_;
        for (int k = 0; k < count; ++k) {
            const YZ& at = yzs[yzOffset[k]];
            vertex[k] = Vector3(xs[xOffset[k]], at.y, at.z);
        }
        // Separate simple loops: one fused loop is split by the compiler into a loop per
        // colour byte.
        std::uint32_t bytes;
        std::memcpy(&bytes, &colour, sizeof bytes);
        for (int k = 0; k < count; ++k) {
            std::memcpy(static_cast<void*>(colours + k), &bytes, sizeof bytes);
        }
        // Each triangle's indices in reverse: n + 2, n + 1, n.
        static constexpr int kReversed[15] = {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12};
        for (int k = 0; k < count; ++k) {
            indices[k] = n + kReversed[k];
        }
        vertex_ += count;
        colour_ += count;
        index_ += count;
        first_ += count;
        room_ -= count;
    }

private:
    static constexpr std::size_t kStep = 2048;

    void Grow() {
        const std::size_t written = static_cast<std::size_t>(first_);
        const std::size_t size = std::min(total_, written + kStep);
        // Down to what is written first, so no old fill is left between the runs.
        out_.vertices.resize(written);
        out_.colours.resize(written);
        out_.indices.resize(written);
        out_.vertices.resize(size);
        out_.colours.resize(size);
        out_.indices.resize(size);
        vertex_ = out_.vertices.data() + written;
        colour_ = out_.colours.data() + written;
        index_ = out_.indices.data() + written;
        room_ = static_cast<int>(size - written);
    }

    ChunkMeshData& out_;
    std::size_t total_;
    Vector3* vertex_ = nullptr;
    Color32* colour_ = nullptr;
    int* index_ = nullptr;
    int first_ = 0;
    int room_ = 0;
};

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
    // Each voxel cell's code: the solidity of its own voxel and the cells one above on
    // each axis. The code alone gives its eight cubes and their triangles, so the exact
    // list lengths are known before any vertex is made. Mixed cells also get their colour.
    const CellCases& cases = Cases();
    thread_local std::vector<std::uint8_t> codes;
    thread_local std::vector<Color32> cellColours;
    codes.resize(static_cast<std::size_t>(ex) * ey * ez);
    cellColours.resize(codes.size());
    std::size_t vertexCount = 0;
    for (int k = 0; k < ez; ++k) {
        for (int j = 0; j < ey; ++j) {
            for (int i = 0; i < ex; ++i) {
                const std::uint8_t* at = &solid[i + nx * (j + ny * k)];
                const int code = at[0] | at[1] << 1 | at[nx] << 2 | at[nx + 1] << 3 |
                                 at[nx * ny] << 4 | at[nx * ny + 1] << 5 | at[nx * ny + nx] << 6 |
                                 at[nx * ny + nx + 1] << 7;
                const std::size_t cell = i + static_cast<std::size_t>(ex) * (j + ey * k);
                codes[cell] = static_cast<std::uint8_t>(code);
                if (code != 0 && code != 255) {
                    vertexCount += cases.cellVertices[code];
                    cellColours[cell] = CubeColour(voxels, args.x0 + i, args.y0 + j, args.z0 + k);
                }
            }
        }
    }
    if (vertexCount == 0) {
        return;
    }
    out.vertices.reserve(vertexCount);
    out.colours.reserve(vertexCount);
    out.indices.reserve(vertexCount);
    out.uvs.resize(vertexCount);  // every uv is (0, 0)
    thread_local std::vector<float> xs, ys, zs;
    SampleCoordinates(xs, 2 * ex, args.voxelSize);
    SampleCoordinates(ys, 2 * ey, args.voxelSize);
    SampleCoordinates(zs, 2 * ez, args.voxelSize);
    TriangleWriter writer(out, vertexCount);
    for (int z = 0; z < 2 * ez; ++z) {
        for (int y = 0; y < 2 * ey; ++y) {
            const YZ yz[4] = {
                {ys[y], zs[z]}, {ys[y + 1], zs[z]}, {ys[y], zs[z + 1]}, {ys[y + 1], zs[z + 1]}};
            const std::size_t rowStart = static_cast<std::size_t>(ex) * ((y >> 1) + ey * (z >> 1));
            const std::uint8_t* codeRow = &codes[rowStart];
            const Color32* colourRow = &cellColours[rowStart];
            const int parityYZ = (y & 1) << 1 | (z & 1) << 2;
            for (int i = 0; i < ex; ++i) {
                const int code = codeRow[i];
                if (code == 0 || code == 255) {
                    continue;
                }
                writer.MakeRoomForCell();
                for (int px = 0; px < 2; ++px) {
                    writer.AddCube(cases.cubes[cases.subCube[parityYZ | px][code]], &xs[2 * i + px],
                                   yz, colourRow[i]);
                }
            }
        }
    }
}

}  // namespace blockbox
