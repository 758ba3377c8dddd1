// The face generators (greedy and one quad per face) and their shared face record and
// quad emitter. Marching cubes is in VoxelMarchingCubes.cpp.
#include "game/voxel/engine/VoxelMeshGenerator.h"

#include <vector>

#include "engine/math/Color.h"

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

// Corners A, B, C, D and the flip of each side of one voxel (one quad per face).
struct VoxelQuad {
    int a[3], b[3], c[3], d[3];
    bool flip;
};
constexpr VoxelQuad kVoxelQuads[6] = {
    {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, true},
    {{1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}, false},
    {{1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}, false},
    {{0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}, true},
    {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}, false},
    {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, true},
};

std::uint32_t Pack(const Color32& c) {
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
           std::uint32_t{c.b};
}

Color32 Unpack(std::uint32_t c) {
    return Color32(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                   static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 24));
}

Color32 Darkened(const Color32& c, float strength) {
    engine::Color shaded(c);
    const float keep = 1.0f - strength;
    shaded.r *= keep;
    shaded.g *= keep;
    shaded.b *= keep;
    Color32 result = shaded;
    result.a = c.a;
    return result;
}

Vector3 V(const int p[3]) {
    return Vector3(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
}

// A filled mask cell: the face record packed so that equal records have equal keys; 0 is
// an empty cell (invisible faces draw nothing, so they are kept as empty cells).
std::uint64_t MaskKey(const VoxelFace& face) {
    if (!face.Visible) {
        return 0;
    }
    return (std::uint64_t{1} << 40) | (std::uint64_t{face.Occlusion} << 32) | face.Color;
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
    const int n = static_cast<int>(out.vertices.size());
    const int sideIndex = static_cast<int>(side);
    Vector3 offsets[4];
    if (faceOverlap > 0.0f && sideIndex >= 0 && sideIndex < 6) {
        const auto& unit = kOverlap[sideIndex / 2];
        for (int k = 0; k < 4; ++k) {
            offsets[k] = Vector3(unit[k][0], unit[k][1], unit[k][2]) * faceOverlap;
        }
    }
    out.vertices.push_back(d * voxelSize + offsets[0]);
    out.vertices.push_back(c * voxelSize + offsets[1]);
    out.vertices.push_back(a * voxelSize + offsets[2]);
    out.vertices.push_back(b * voxelSize + offsets[3]);

    const Color32 colour = Unpack(record.Color);
    const std::uint32_t bits = record.Occlusion;
    // Vertices D, C, A, B carry corner bits 1, 8, 2, 4.
    for (std::uint32_t bit : {1u, 8u, 2u, 4u}) {
        out.colours.push_back((bits & bit) ? Darkened(colour, occlusionStrength) : colour);
    }

    const int s03 = ((bits & 1u) ? 1 : 0) + ((bits & 4u) ? 1 : 0);
    const int s12 = ((bits & 2u) ? 1 : 0) + ((bits & 8u) ? 1 : 0);
    const int total = s03 + s12;
    const bool acrossOneTwo = (s12 > s03 && total > 2) || (s12 <= s03 && total == 1);
    if (acrossOneTwo) {
        if (!flip) {
            out.indices.insert(out.indices.end(), {n + 2, n + 3, n + 1, n + 1, n, n + 2});
        } else {
            out.indices.insert(out.indices.end(), {n + 2, n, n + 1, n + 1, n + 3, n + 2});
        }
    } else if (!flip) {
        out.indices.insert(out.indices.end(), {n + 3, n + 1, n, n, n + 2, n + 3});
    } else {
        out.indices.insert(out.indices.end(), {n + 3, n + 2, n, n, n + 1, n + 3});
    }
    out.uvs.insert(out.uvs.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)});
}

void VoxelMeshGenerator::GenerateGreedy(ChunkMeshData& out, const VoxelGridView& voxels,
                                        const ChunkBuildArgs& args) {
    out.Clear();
    const int dims[3] = {args.xExtent, args.yExtent, args.zExtent};
    if (dims[0] <= 0 || dims[1] <= 0 || dims[2] <= 0) {
        return;
    }
    thread_local std::vector<std::uint64_t> mask;
    VoxelFace face;
    for (bool back : {true, false}) {
        for (int d = 0; d < 3; ++d) {
            const int u = (d + 1) % 3, v = (d + 2) % 3;
            static constexpr FaceSide kBack[3] = {FaceSide::MinusX, FaceSide::MinusY,
                                                  FaceSide::MinusZ};
            static constexpr FaceSide kFront[3] = {FaceSide::PlusX, FaceSide::PlusY,
                                                   FaceSide::PlusZ};
            const FaceSide side = back ? kBack[d] : kFront[d];
            mask.assign(static_cast<std::size_t>(dims[u]) * dims[v], 0);
            int x[3] = {0, 0, 0};
            for (int s = -1; s < dims[d]; ++s) {
                // The back pass draws the faces of layer s + 1, the front pass those of s.
                const int layer = back ? s + 1 : s;
                const bool hasLayer = layer >= 0 && layer < dims[d];
                std::size_t n = 0;
                x[d] = layer;
                for (x[v] = 0; x[v] < dims[v]; ++x[v]) {
                    for (x[u] = 0; x[u] < dims[u]; ++x[u], ++n) {
                        if (!hasLayer) {
                            mask[n] = 0;
                            continue;
                        }
                        BuildVoxelFace(face, x[0], x[1], x[2], side, voxels, args);
                        mask[n] = MaskKey(face);
                    }
                }
                x[d] = s + 1;
                n = 0;
                for (int j = 0; j < dims[v]; ++j) {
                    for (int i = 0; i < dims[u];) {
                        const std::uint64_t c = mask[n];
                        if (c == 0) {
                            ++i;
                            ++n;
                            continue;
                        }
                        int w = 1;
                        while (i + w < dims[u] && mask[n + w] == c) {
                            ++w;
                        }
                        int h = 1;
                        for (; j + h < dims[v]; ++h) {
                            bool rowMatches = true;
                            for (int k = 0; k < w; ++k) {
                                if (mask[n + k + static_cast<std::size_t>(h) * dims[u]] != c) {
                                    rowMatches = false;
                                    break;
                                }
                            }
                            if (!rowMatches) {
                                break;
                            }
                        }
                        x[u] = i;
                        x[v] = j;
                        int du[3] = {0, 0, 0}, dv[3] = {0, 0, 0};
                        du[u] = w;
                        dv[v] = h;
                        const int pa[3] = {x[0] + du[0], x[1] + du[1], x[2] + du[2]};
                        const int pb[3] = {x[0] + du[0] + dv[0], x[1] + du[1] + dv[1],
                                           x[2] + du[2] + dv[2]};
                        const int pc[3] = {x[0] + dv[0], x[1] + dv[1], x[2] + dv[2]};
                        VoxelFace merged;
                        merged.Visible = true;
                        merged.Color = static_cast<std::uint32_t>(c);
                        merged.Occlusion = static_cast<std::uint32_t>(c >> 32) & 0xFu;
                        merged.Side = side;
                        AddFaceQuad(side, merged, back, out, V(pa), V(pb), V(pc), V(x),
                                    args.voxelSize, args.faceOverlap, args.occlusionStrength);
                        for (int l = 0; l < h; ++l) {
                            for (int k = 0; k < w; ++k) {
                                mask[n + k + static_cast<std::size_t>(l) * dims[u]] = 0;
                            }
                        }
                        i += w;
                        n += w;
                    }
                }
            }
        }
    }
}

void VoxelMeshGenerator::GenerateMode1(ChunkMeshData& out, const VoxelGridView& voxels,
                                       const ChunkBuildArgs& args) {
    out.Clear();
    VoxelFace face;
    for (int z = 0; z < args.zExtent; ++z) {
        for (int y = 0; y < args.yExtent; ++y) {
            for (int x = 0; x < args.xExtent; ++x) {
                if (!voxels.At(args.x0 + x, args.y0 + y, args.z0 + z).IsActive()) {
                    continue;
                }
                const int at[3] = {x, y, z};
                for (int side = 0; side < 6; ++side) {
                    BuildVoxelFace(face, x, y, z, static_cast<FaceSide>(side), voxels, args);
                    if (!face.Visible) {
                        continue;
                    }
                    const VoxelQuad& q = kVoxelQuads[side];
                    auto corner = [&](const int offset[3]) {
                        return Vector3(static_cast<float>(at[0] + offset[0]),
                                       static_cast<float>(at[1] + offset[1]),
                                       static_cast<float>(at[2] + offset[2]));
                    };
                    AddFaceQuad(static_cast<FaceSide>(side), face, q.flip, out, corner(q.a),
                                corner(q.b), corner(q.c), corner(q.d), args.voxelSize,
                                args.faceOverlap, args.occlusionStrength);
                }
            }
        }
    }
}

}  // namespace blockbox
