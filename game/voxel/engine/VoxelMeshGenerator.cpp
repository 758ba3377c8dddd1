// The face generators (greedy and one quad per face) and their shared face record and
// quad emitter. Marching cubes is in VoxelMarchingCubes.cpp.
#include "game/voxel/engine/VoxelMeshGenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace blockbox {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

struct SideAxes {
    int normal[3];
    int a[3];
    int b[3];
    // Corner bits 1, 2, 4, 8 as signs along a and b.
    int cornerA[4];
    int cornerB[4];
};

// In FaceSide order.
constexpr SideAxes kSides[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {-1, 1, 1, -1}, {-1, -1, 1, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 1, 1, -1}, {-1, -1, 1, 1}},
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 1, 1, -1}, {-1, -1, 1, 1}},
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 1, 1, -1}, {-1, -1, 1, 1}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {-1, -1, 1, 1}, {-1, 1, 1, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {-1, -1, 1, 1}, {-1, 1, 1, -1}},
};

// Per side pair, the unit offsets of the quad's vertices n .. n + 3 for the face overlap.
constexpr float kOverlap[3][4][3] = {
    {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}},
    {{0, -1, -1}, {0, -1, 1}, {0, 1, -1}, {0, 1, 1}},
    {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}},
};

// Corner D of each side's quad on one voxel, and its flip (one quad per face).
struct VoxelQuad {
    int d[3];
    bool flip;
};
constexpr VoxelQuad kVoxelQuads[6] = {
    {{0, 0, 0}, true}, {{0, 0, 1}, false}, {{1, 0, 0}, false},
    {{0, 0, 0}, true}, {{0, 1, 0}, false}, {{0, 0, 0}, true},
};

std::uint32_t Pack(const Color32& c) {
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
           std::uint32_t{c.b};
}

Color32 Unpack(std::uint32_t c) {
    return Color32(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                   static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 24));
}

// Red, green and blue times (1 - strength), rounded; alpha kept.
Color32 Darkened(const Color32& c, float strength) {
    const float keep = std::clamp(1.0f - strength, 0.0f, 1.0f);
    auto scale = [keep](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::lround(channel * keep));
    };
    return Color32(scale(c.r), scale(c.g), scale(c.b), c.a);
}

// Darkened() of every channel value for one strength, so a build rounds 256 times in
// all rather than three times per shaded corner.
class ShadeTable {
public:
    explicit ShadeTable(float strength) {
        const float keep = std::clamp(1.0f - strength, 0.0f, 1.0f);
        for (int c = 0; c < 256; ++c) {
            channel_[c] = static_cast<std::uint8_t>(std::lround(c * keep));
        }
    }
    Color32 Darkened(const Color32& c) const {
        return Color32(channel_[c.r], channel_[c.g], channel_[c.b], c.a);
    }

private:
    std::uint8_t channel_[256];
};

// Where the next quad's vertices, colours, uvs and indices go.
struct QuadSlots {
    Vector3* vertices;
    Color32* colours;
    Vector2* uvs;
    int* indices;
    int first;
};

// Grows the lists by `count` quads at once, for WriteQuad to fill.
QuadSlots GrowForQuads(ChunkMeshData& out, std::size_t count) {
    const std::size_t n = out.vertices.size(), i = out.indices.size();
    out.vertices.resize(n + 4 * count);
    out.colours.resize(n + 4 * count);
    out.uvs.resize(n + 4 * count);
    out.indices.resize(i + 6 * count);
    return {out.vertices.data() + n, out.colours.data() + n, out.uvs.data() + n,
            out.indices.data() + i, static_cast<int>(n)};
}

// Per corner bits and flip, a quad's two triangles as offsets from its first vertex
// (D, C, A, B carry corner bits 1, 8, 2, 4): across the diagonal that keeps the shading
// smooth.
constexpr auto kQuadTriangles = [] {
    constexpr int kByDiagonal[2][2][6] = {
        {{3, 1, 0, 0, 2, 3}, {3, 2, 0, 0, 1, 3}},
        {{2, 3, 1, 1, 0, 2}, {2, 0, 1, 1, 3, 2}},
    };
    std::array<std::array<std::array<int, 6>, 2>, 16> made{};
    for (unsigned bits = 0; bits < 16; ++bits) {
        const int s03 = ((bits & 1u) ? 1 : 0) + ((bits & 4u) ? 1 : 0);
        const int s12 = ((bits & 2u) ? 1 : 0) + ((bits & 8u) ? 1 : 0);
        const int total = s03 + s12;
        const bool acrossOneTwo = (s12 > s03 && total > 2) || (s12 <= s03 && total == 1);
        for (int flip = 0; flip < 2; ++flip) {
            for (int k = 0; k < 6; ++k) {
                made[bits][flip][k] = kByDiagonal[acrossOneTwo ? 1 : 0][flip][k];
            }
        }
    }
    return made;
}();

// The rest of a quad whose vertices D, C, A, B are written: their colours (the shaded
// one at corners whose bit is set), its triangles (first: its first vertex's index) and
// uvs. Always inlined and given plain pointers, so that the greedy writer keeps its
// slots in registers.
[[gnu::always_inline]] inline void FinishQuad(Color32* colours, Vector2* uvs, int* indices,
                                              int first, Color32 colour, Color32 shaded,
                                              std::uint32_t bits, bool flip) {
    colours[0] = (bits & 1u) ? shaded : colour;
    colours[1] = (bits & 8u) ? shaded : colour;
    colours[2] = (bits & 2u) ? shaded : colour;
    colours[3] = (bits & 4u) ? shaded : colour;
    const auto& triangles = kQuadTriangles[bits & 15u][flip ? 1 : 0];
    for (int k = 0; k < 6; ++k) {
        indices[k] = first + triangles[k];
    }
    uvs[0] = Vector2(0, 0);
    uvs[1] = Vector2(1, 0);
    uvs[2] = Vector2(0, 1);
    uvs[3] = Vector2(1, 1);
}

// Vertices D, C, A, B of a quad on a side grown outward by the face overlap.
void GrowOutward(Vector3* vertices, int sideIndex, float faceOverlap) {
    const auto& unit = kOverlap[sideIndex / 2];
    for (int k = 0; k < 4; ++k) {
        vertices[k] = vertices[k] + Vector3(unit[k][0], unit[k][1], unit[k][2]) * faceOverlap;
    }
}

// Vertices D, C, A, B of a quad of corners A, B, C, D, scaled, and grown outward when
// there is a face overlap.
void WriteQuadVertices(Vector3* vertices, FaceSide side, const Vector3& a, const Vector3& b,
                       const Vector3& c, const Vector3& d, float voxelSize, float faceOverlap) {
    const int sideIndex = static_cast<int>(side);
    vertices[0] = d * voxelSize;
    vertices[1] = c * voxelSize;
    vertices[2] = a * voxelSize;
    vertices[3] = b * voxelSize;
    if (faceOverlap > 0.0f && sideIndex >= 0 && sideIndex < 6) {
        GrowOutward(vertices, sideIndex, faceOverlap);
    }
}

// A quad found by a generator, written once all are known: its corner D (chunk-local
// voxel units) on the plane across the side's axis d, and its width along u = (d + 1) % 3
// and height along v = (d + 2) % 3. Corners A, B and C are D + width, D + width + height
// and D + height.
struct PendingQuad {
    std::uint32_t colour;
    int origin[3];
    int width, height;
    std::uint8_t bits;
    FaceSide side;
    bool flip;
};

// The face generators' per-thread lists, kept between builds so they allocate once.
struct FaceScratch {
    std::vector<std::uint64_t> cornerRows;
    std::vector<PendingQuad> quads;
};
FaceScratch& Scratch() {
    thread_local FaceScratch scratch;
    return scratch;
}

// The axis each side looks along, in FaceSide order.
constexpr int kSideAxis[6] = {2, 2, 0, 0, 1, 1};
// (axis + 1) % 3 without a division in the loop.
constexpr int kNextAxis[3] = {1, 2, 0};

// A point given across a side's axis d and along its u = (d + 1) % 3 and v = (d + 2) % 3.
Vector3 OnAxes(int d, float across, float alongU, float alongV) {
    switch (d) {
        case 0:
            return Vector3(across, alongU, alongV);
        case 1:
            return Vector3(alongV, across, alongU);
        default:
            return Vector3(alongU, alongV, across);
    }
}

void WriteQuads(ChunkMeshData& out, const std::vector<PendingQuad>& quads, const ShadeTable& shades,
                const ChunkBuildArgs& args) {
    const QuadSlots at = GrowForQuads(out, quads.size());
    // Locals rather than the slots' fields: the byte-sized colour stores could alias those,
    // as the compiler sees it, and would make it reload them after every store.
    Vector3* vertices = at.vertices;
    Color32* colours = at.colours;
    Vector2* uvs = at.uvs;
    int* indices = at.indices;
    int first = at.first;
    const float size = args.voxelSize, overlap = args.faceOverlap;
    for (const PendingQuad& q : quads) {
        const int d = kSideAxis[static_cast<int>(q.side)], u = kNextAxis[d], v = kNextAxis[u];
        // Each coordinate from its own whole number times the voxel size, as for any quad.
        const float across = static_cast<float>(q.origin[d]) * size;
        const float lowU = static_cast<float>(q.origin[u]) * size;
        const float lowV = static_cast<float>(q.origin[v]) * size;
        const float highU = static_cast<float>(q.origin[u] + q.width) * size;
        const float highV = static_cast<float>(q.origin[v] + q.height) * size;
        vertices[0] = OnAxes(d, across, lowU, lowV);    // D
        vertices[1] = OnAxes(d, across, lowU, highV);   // C
        vertices[2] = OnAxes(d, across, highU, lowV);   // A
        vertices[3] = OnAxes(d, across, highU, highV);  // B
        if (overlap > 0.0f) {
            GrowOutward(vertices, static_cast<int>(q.side), overlap);
        }
        const Color32 colour = Unpack(q.colour);
        FinishQuad(colours, uvs, indices, first, colour,
                   q.bits != 0 ? shades.Darkened(colour) : colour, q.bits, q.flip);
        vertices += 4;
        colours += 4;
        uvs += 4;
        indices += 6;
        first += 4;
    }
}

// A filled mask cell: the face record packed so that equal records have equal keys; 0 is
// an empty cell (invisible faces draw nothing, so they are kept as empty cells).
std::uint64_t MaskKey(const VoxelFace& face) {
    if (!face.Visible) {
        return 0;
    }
    return (std::uint64_t{1} << 40) | (std::uint64_t{face.Occlusion} << 32) | face.Color;
}

// The solidity of a chunk's voxels and their one-voxel border, one byte each, so that the
// face generators test neighbours without bounds checks. Positions are chunk-local, -1 to
// extent on each axis; outside the frame counts as empty.
class SolidGrid {
public:
    void Build(const VoxelGridView& voxels, const ChunkBuildArgs& args) {
        size_[0] = args.xExtent + 2;
        size_[1] = args.yExtent + 2;
        size_[2] = args.zExtent + 2;
        stride_[0] = 1;
        stride_[1] = size_[0];
        stride_[2] = size_[0] * size_[1];
        solid_.assign(static_cast<std::size_t>(stride_[2]) * size_[2], 0);
        for (int side = 0; side < 6; ++side) {
            const SideAxes& axes = kSides[side];
            auto offset = [this](const int unit[3]) {
                return unit[0] * stride_[0] + unit[1] * stride_[1] + unit[2] * stride_[2];
            };
            front_[side] = offset(axes.normal);
            for (int corner = 0; corner < 4; ++corner) {
                cornerA_[side][corner] = axes.cornerA[corner] * offset(axes.a);
                cornerB_[side][corner] = axes.cornerB[corner] * offset(axes.b);
            }
        }
        std::uint8_t* out = solid_.data();
        for (int z = -1; z <= args.zExtent; ++z) {
            for (int y = -1; y <= args.yExtent; ++y, out += size_[0]) {
                const int Y = args.y0 + y, Z = args.z0 + z;
                if (!voxels.InFrame(0, Y, Z)) {
                    continue;  // outside the frame: empty
                }
                // The part of the row inside the frame, read straight along x.
                const int from = std::max(args.x0 - 1, 0),
                          to = std::min(args.x0 + args.xExtent, voxels.xMax);
                const Voxel* in = &voxels.At(from, Y, Z);
                for (int X = from; X <= to; ++X, ++in) {
                    out[X - args.x0 + 1] = in->IsActive() ? 1 : 0;
                }
            }
        }
    }
    int Index(int x, int y, int z) const {
        return (x + 1) + stride_[1] * (y + 1) + stride_[2] * (z + 1);
    }
    int Stride(int axis) const { return stride_[axis]; }
    bool At(int index) const { return solid_[index] != 0; }

    // The packed face record of the voxel at `index` (chunk-local x, y, z) looking along
    // `side`: 0 when the face is not drawn.
    std::uint64_t FaceKey(int index, int x, int y, int z, FaceSide side,
                          const VoxelGridView& voxels, const ChunkBuildArgs& args) const {
        const int sideIndex = static_cast<int>(side);
        if (!solid_[index]) {
            return 0;
        }
        const int front = index + front_[sideIndex];
        if (solid_[front]) {
            return 0;
        }
        VoxelFace face;
        face.Visible = true;
        face.Color = Pack(voxels.At(args.x0 + x, args.y0 + y, args.z0 + z).Color);
        if (args.occlusionStrength > 0.0f) {
            for (int corner = 0; corner < 4; ++corner) {
                const int da = cornerA_[sideIndex][corner], db = cornerB_[sideIndex][corner];
                if (solid_[front + da] || solid_[front + db] || solid_[front + da + db]) {
                    face.Occlusion |= 1u << corner;
                }
            }
        }
        return MaskKey(face);
    }

private:
    int size_[3] = {0, 0, 0};
    int stride_[3] = {0, 0, 0};
    // Per side: the step to the voxel in front, and to each corner's two in-plane neighbours.
    int front_[6] = {};
    int cornerA_[6][4] = {};
    int cornerB_[6][4] = {};
    std::vector<std::uint8_t> solid_;
};

// The solidity of a chunk's voxels and their one-voxel border as bit rows along each
// axis, so that a whole row of faces is tested at once: bit c + 1 of the row along axis a
// at (p, q) is the voxel at c along a, p along (a + 1) % 3 and q along (a + 2) % 3 (all
// chunk-local, from -1; outside the frame counts as empty).
class SolidBits {
public:
    void Build(const VoxelGridView& voxels, const ChunkBuildArgs& args) {
        const int dims[3] = {args.xExtent, args.yExtent, args.zExtent};
        for (int a = 0; a < 3; ++a) {
            const int b1 = (a + 1) % 3, b2 = (a + 2) % 3;
            Axis& axis = axes_[a];
            axis.words = (dims[a] + 2 + 63) / 64;
            axis.pSize = dims[b1] + 2;
            axis.rows.assign(static_cast<std::size_t>(axis.words) * axis.pSize * (dims[b2] + 2), 0);
            axis.inside.assign(axis.words, 0);
            for (int c = 0; c < dims[a]; ++c) {
                axis.inside[(c + 1) / 64] |= std::uint64_t{1} << ((c + 1) % 64);
            }
        }
        // The x rows straight from the voxels, read along x in memory order.
        const int from = std::max(args.x0 - 1, 0), to = std::min(args.x0 + dims[0], voxels.xMax);
        for (int z = -1; z <= dims[2]; ++z) {
            for (int y = -1; y <= dims[1]; ++y) {
                const int Y = args.y0 + y, Z = args.z0 + z;
                if (from > to || !voxels.InFrame(0, Y, Z)) {
                    continue;
                }
                std::uint64_t* row = RowAt(0, y, z);
                const Voxel* in = &voxels.At(from, Y, Z);
                const int last = to - args.x0 + 1;
                // Gathered word by word in a register: a store per voxel would wait on
                // the one before it.
                for (int bit = from - args.x0 + 1; bit <= last;) {
                    const int wordEnd = std::min(last, (bit | 63));
                    std::uint64_t word = 0;
                    for (; bit + 7 <= wordEnd; bit += 8, in += 8) {
                        std::uint64_t eight = 0;
                        for (int k = 0; k < 8; ++k) {
                            eight |= std::uint64_t{in[k].IsActive()} << k;
                        }
                        word |= eight << (bit & 63);
                    }
                    for (; bit <= wordEnd; ++bit, ++in) {
                        word |= std::uint64_t{in->IsActive()} << (bit & 63);
                    }
                    row[(bit - 1) >> 6] = word;
                }
            }
        }
        // Each solid bit of an x row into its y row (at z, x) and its z row (at x, y): the
        // same bit of rows one step apart as x grows.
        const int words = axes_[0].words;
        const std::size_t yStep = static_cast<std::size_t>(axes_[1].pSize) * axes_[1].words;
        const std::size_t zStep = axes_[2].words;
        for (int z = -1; z <= dims[2]; ++z) {
            const std::uint64_t zBit = std::uint64_t{1} << ((z + 1) & 63);
            for (int y = -1; y <= dims[1]; ++y) {
                const std::uint64_t* row = RowAt(0, y, z);
                const std::uint64_t yBit = std::uint64_t{1} << ((y + 1) & 63);
                // Rows at x = -1, with the word that holds the bit.
                std::uint64_t* yRows = RowAt(1, z, -1) + ((y + 1) >> 6);
                std::uint64_t* zRows = RowAt(2, -1, y) + ((z + 1) >> 6);
                for (int w = 0; w < words; ++w) {
                    for (std::uint64_t pending = row[w]; pending; pending &= pending - 1) {
                        const std::size_t bit = static_cast<std::size_t>(w) * 64 +
                                                static_cast<std::size_t>(std::countr_zero(pending));
                        yRows[bit * yStep] |= yBit;
                        zRows[bit * zStep] |= zBit;
                    }
                }
            }
        }
    }
    int Words(int a) const { return axes_[a].words; }
    const std::uint64_t* Row(int a, int p, int q) const {
        return const_cast<SolidBits*>(this)->RowAt(a, p, q);
    }
    // The bits of the chunk's own voxels in word w of a row along a.
    std::uint64_t Inside(int a, int w) const { return axes_[a].inside[w]; }

private:
    struct Axis {
        int words = 1;
        int pSize = 0;
        std::vector<std::uint64_t> rows;
        std::vector<std::uint64_t> inside;
    };
    std::uint64_t* RowAt(int a, int p, int q) {
        Axis& axis = axes_[a];
        return &axis.rows[(static_cast<std::size_t>(q + 1) * axis.pSize + (p + 1)) * axis.words];
    }
    Axis axes_[3];
};

// Word w of a row moved along it so that bit i holds the row's bit i + step (step -1 or 1).
std::uint64_t ShiftedWord(const std::uint64_t* row, int words, int w, int step) {
    if (step > 0) {
        return (row[w] >> 1) | (w + 1 < words ? row[w + 1] << 63 : 0);
    }
    return (row[w] << 1) | (w > 0 ? row[w - 1] >> 63 : 0);
}

}  // namespace

void VoxelMeshGenerator::Build(int mode, ChunkMeshData& out, const VoxelGridView& voxels,
                               const ChunkBuildArgs& args) {
    switch (static_cast<MeshingMode>(mode)) {
        case MeshingMode::Greedy:
            GenerateGreedy(out, voxels, args);
            break;
        case MeshingMode::PerFace:
            GenerateMode1(out, voxels, args);
            break;
        case MeshingMode::MarchingCubes:
            GenerateMarchingCubes(out, voxels, args);
            break;
        default:
            break;  // an unknown mode keeps the previous build
    }
}

void VoxelMeshGenerator::BuildVoxelFace(VoxelFace& record, int x, int y, int z, FaceSide side,
                                        const VoxelGridView& voxels, const ChunkBuildArgs& args) {
    const int X = args.x0 + x, Y = args.y0 + y, Z = args.z0 + z;
    const Voxel& voxel = voxels.At(X, Y, Z);
    record.Color = Pack(voxel.Color);
    record.Occlusion = 0;
    record.Side = side;
    record.Visible = false;
    if (!voxel.IsActive()) {
        return;
    }
    const SideAxes& axes = kSides[static_cast<int>(side)];
    const int fx = X + axes.normal[0], fy = Y + axes.normal[1], fz = Z + axes.normal[2];
    record.Visible = !voxels.IsActiveAt(fx, fy, fz);
    if (!record.Visible || args.occlusionStrength <= 0.0f) {
        return;
    }
    for (int corner = 0; corner < 4; ++corner) {
        const int sa = axes.cornerA[corner], sb = axes.cornerB[corner];
        const int ax = axes.a[0] * sa, ay = axes.a[1] * sa, az = axes.a[2] * sa;
        const int bx = axes.b[0] * sb, by = axes.b[1] * sb, bz = axes.b[2] * sb;
        if (voxels.IsActiveAt(fx + ax, fy + ay, fz + az) ||
            voxels.IsActiveAt(fx + bx, fy + by, fz + bz) ||
            voxels.IsActiveAt(fx + ax + bx, fy + ay + by, fz + az + bz)) {
            record.Occlusion |= 1u << corner;
        }
    }
}

void VoxelMeshGenerator::AddFaceQuad(FaceSide side, const VoxelFace& record, bool flip,
                                     ChunkMeshData& out, const Vector3& a, const Vector3& b,
                                     const Vector3& c, const Vector3& d, float voxelSize,
                                     float faceOverlap, float occlusionStrength) {
    const Color32 shaded = record.Occlusion != 0 ? Darkened(Unpack(record.Color), occlusionStrength)
                                                 : Unpack(record.Color);
    QuadSlots at = GrowForQuads(out, 1);
    WriteQuadVertices(at.vertices, side, a, b, c, d, voxelSize, faceOverlap);
    FinishQuad(at.colours, at.uvs, at.indices, at.first, Unpack(record.Color), shaded,
               record.Occlusion, flip);
}

void VoxelMeshGenerator::GenerateGreedy(ChunkMeshData& out, const VoxelGridView& voxels,
                                        const ChunkBuildArgs& args) {
    out.Clear();
    const int dims[3] = {args.xExtent, args.yExtent, args.zExtent};
    if (dims[0] <= 0 || dims[1] <= 0 || dims[2] <= 0) {
        return;
    }
    thread_local SolidBits bits;
    thread_local std::vector<std::uint64_t> mask;
    thread_local std::vector<std::uint64_t> filled;
    std::vector<std::uint64_t>& cornerRows = Scratch().cornerRows;
    std::vector<PendingQuad>& quads = Scratch().quads;
    quads.clear();
    bits.Build(voxels, args);
    const ShadeTable shades(args.occlusionStrength);
    const bool occlusion = args.occlusionStrength > 0.0f;
    // Steps through the voxel array along x, y and z.
    const std::ptrdiff_t viewStep[3] = {1, voxels.sizeX,
                                        static_cast<std::ptrdiff_t>(voxels.sizeX) * voxels.sizeY};
    static constexpr FaceSide kBack[3] = {FaceSide::MinusX, FaceSide::MinusY, FaceSide::MinusZ};
    static constexpr FaceSide kFront[3] = {FaceSide::PlusX, FaceSide::PlusY, FaceSide::PlusZ};
    for (bool back : {true, false}) {
        for (int d = 0; d < 3; ++d) {
            const int u = (d + 1) % 3, v = (d + 2) % 3;
            const FaceSide side = back ? kBack[d] : kFront[d];
            const int words = bits.Words(u);
            // Each corner's signs along u and v (the side's own axes are u and v in some order).
            const SideAxes& axes = kSides[static_cast<int>(side)];
            const bool aAlongU = axes.a[u] != 0;
            int cornerU[4], cornerV[4];
            for (int corner = 0; corner < 4; ++corner) {
                cornerU[corner] = aAlongU ? axes.cornerA[corner] : axes.cornerB[corner];
                cornerV[corner] = aAlongU ? axes.cornerB[corner] : axes.cornerA[corner];
            }
            mask.resize(static_cast<std::size_t>(dims[u]) * dims[v]);
            filled.assign(static_cast<std::size_t>(words) * dims[v], 0);
            cornerRows.resize(static_cast<std::size_t>(words) * 4);
            for (int layer = 0; layer < dims[d]; ++layer) {
                // The back pass draws a layer's faces on its low plane, the front pass on
                // its high one; the voxels in front of them are one layer further out.
                const int plane = back ? layer : layer + 1;
                const int ahead = back ? layer - 1 : layer + 1;
                // Mask: the drawn faces of the layer, a row along u for each v. Cells whose
                // bit is clear are empty (faces that are not drawn never merge).
                bool any = false;
                for (int j = 0; j < dims[v]; ++j) {
                    std::uint64_t* row = &filled[static_cast<std::size_t>(j) * words];
                    const std::uint64_t* solid = bits.Row(u, j, layer);
                    const std::uint64_t* front = bits.Row(u, j, ahead);
                    std::uint64_t rowAny = 0;
                    for (int w = 0; w < words; ++w) {
                        row[w] = solid[w] & ~front[w] & bits.Inside(u, w);
                        rowAny |= row[w];
                    }
                    if (rowAny == 0) {
                        continue;
                    }
                    any = true;
                    // Per corner, a bit for each face whose corner touches a solid voxel in
                    // front: beside it along u, along v, or diagonally.
                    if (occlusion) {
                        for (int corner = 0; corner < 4; ++corner) {
                            const std::uint64_t* side2 = bits.Row(u, j + cornerV[corner], ahead);
                            for (int w = 0; w < words; ++w) {
                                cornerRows[corner * words + w] =
                                    ShiftedWord(front, words, w, cornerU[corner]) | side2[w] |
                                    ShiftedWord(side2, words, w, cornerU[corner]);
                            }
                        }
                    }
                    int first[3];
                    first[u] = 0;
                    first[v] = j;
                    first[d] = layer;
                    const Voxel* rowVoxels =
                        &voxels.At(args.x0 + first[0], args.y0 + first[1], args.z0 + first[2]);
                    std::uint64_t* maskRow = &mask[static_cast<std::size_t>(j) * dims[u]];
                    for (int w = 0; w < words; ++w) {
                        for (std::uint64_t pending = row[w]; pending; pending &= pending - 1) {
                            const int bit = w * 64 + std::countr_zero(pending);
                            std::uint64_t shading = 0;
                            if (occlusion) {
                                for (int corner = 0; corner < 4; ++corner) {
                                    shading |= ((cornerRows[corner * words + w] >> (bit & 63)) & 1u)
                                               << corner;
                                }
                            }
                            maskRow[bit - 1] =
                                (std::uint64_t{1} << 40) | (shading << 32) |
                                Pack(rowVoxels[static_cast<std::ptrdiff_t>(bit - 1) * viewStep[u]]
                                         .Color);
                        }
                    }
                }
                if (!any) {
                    continue;
                }
                auto isFilled = [&](int i, int j) {
                    const int bit = i + 1;
                    return (filled[static_cast<std::size_t>(j) * words + bit / 64] >> (bit % 64)) &
                           1u;
                };
                int x[3] = {0, 0, 0};
                x[d] = plane;
                for (int j = 0; j < dims[v]; ++j) {
                    for (int w = 0; w < words; ++w) {
                        std::uint64_t& word = filled[static_cast<std::size_t>(j) * words + w];
                        while (word) {
                            const int i = w * 64 + std::countr_zero(word) - 1;
                            const std::size_t n = static_cast<std::size_t>(j) * dims[u] + i;
                            const std::uint64_t c = mask[n];
                            int width = 1;
                            while (i + width < dims[u] && isFilled(i + width, j) &&
                                   mask[n + width] == c) {
                                ++width;
                            }
                            int height = 1;
                            for (; j + height < dims[v]; ++height) {
                                bool rowMatches = true;
                                for (int k = 0; k < width && rowMatches; ++k) {
                                    rowMatches =
                                        isFilled(i + k, j + height) &&
                                        mask[n + k + static_cast<std::size_t>(height) * dims[u]] ==
                                            c;
                                }
                                if (!rowMatches) {
                                    break;
                                }
                            }
                            x[u] = i;
                            x[v] = j;
                            PendingQuad& quad = quads.emplace_back();
                            quad.colour = static_cast<std::uint32_t>(c);
                            quad.origin[0] = x[0];
                            quad.origin[1] = x[1];
                            quad.origin[2] = x[2];
                            quad.width = width;
                            quad.height = height;
                            quad.bits = static_cast<std::uint8_t>((c >> 32) & 0xFu);
                            quad.side = side;
                            quad.flip = back;
                            for (int l = 0; l < height; ++l) {
                                for (int k = 0; k < width; ++k) {
                                    const int bit = i + k + 1;
                                    filled[static_cast<std::size_t>(j + l) * words + bit / 64] &=
                                        ~(std::uint64_t{1} << (bit % 64));
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    WriteQuads(out, quads, shades, args);
}

void VoxelMeshGenerator::GenerateMode1(ChunkMeshData& out, const VoxelGridView& voxels,
                                       const ChunkBuildArgs& args) {
    out.Clear();
    if (args.xExtent <= 0 || args.yExtent <= 0 || args.zExtent <= 0) {
        return;
    }
    thread_local SolidGrid grid;
    std::vector<PendingQuad>& quads = Scratch().quads;
    quads.clear();
    grid.Build(voxels, args);
    const ShadeTable shades(args.occlusionStrength);
    for (int z = 0; z < args.zExtent; ++z) {
        for (int y = 0; y < args.yExtent; ++y) {
            for (int x = 0; x < args.xExtent; ++x) {
                const int index = grid.Index(x, y, z);
                if (!grid.At(index)) {
                    continue;
                }
                const int at[3] = {x, y, z};
                for (int side = 0; side < 6; ++side) {
                    const std::uint64_t key =
                        grid.FaceKey(index, x, y, z, static_cast<FaceSide>(side), voxels, args);
                    if (key == 0) {
                        continue;
                    }
                    const VoxelQuad& q = kVoxelQuads[side];
                    PendingQuad& quad = quads.emplace_back();
                    quad.colour = static_cast<std::uint32_t>(key);
                    for (int axis = 0; axis < 3; ++axis) {
                        quad.origin[axis] = at[axis] + q.d[axis];
                    }
                    quad.width = quad.height = 1;
                    quad.bits = static_cast<std::uint8_t>((key >> 32) & 0xFu);
                    quad.side = static_cast<FaceSide>(side);
                    quad.flip = q.flip;
                }
            }
        }
    }
    WriteQuads(out, quads, shades, args);
}

}  // namespace blockbox
