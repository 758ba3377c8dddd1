#pragma once
// The chunk mesh generators. Each clears the lists and fills them with the geometry of
// the chunk's own voxels (x0 .. x0 + extent - 1 on each axis), positions in voxel units
// from the chunk's first voxel times the voxel size; voxels around the chunk are read only
// to decide visibility and shading. They touch no engine object, so any thread may run
// them on its own lists.
#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "game/voxel/engine/ChunkMeshData.h"
#include "game/voxel/engine/VoxelGridView.h"

namespace blockbox {

enum class MeshingMode : int { Greedy = 0, PerFace = 1, MarchingCubes = 2 };

// The direction a voxel face looks along.
enum class FaceSide : int { MinusZ = 0, PlusZ = 1, PlusX = 2, MinusX = 3, PlusY = 4, MinusY = 5 };

struct VoxelFace {
    // alpha << 24 | red << 16 | green << 8 | blue.
    std::uint32_t Color = 0;
    // Corner bits 1, 2, 4, 8: the corner sits next to a solid voxel in front of the face.
    std::uint32_t Occlusion = 0;
    bool Visible = false;
    FaceSide Side = FaceSide::MinusZ;

    // Side is not compared.
    bool operator==(const VoxelFace& other) const {
        return Visible == other.Visible && Color == other.Color && Occlusion == other.Occlusion;
    }
};

// Where a chunk sits in its frame, and its shading settings.
struct ChunkBuildArgs {
    int x0 = 0, y0 = 0, z0 = 0;
    int xExtent = 0, yExtent = 0, zExtent = 0;
    float voxelSize = 0.1f;
    float faceOverlap = 0.0f;
    float occlusionStrength = 0.2f;
};

class VoxelMeshGenerator {
public:
    VoxelMeshGenerator() = delete;

    // Runs the generator of the mode; any other mode leaves the lists as they are.
    static void Build(int mode, ChunkMeshData& out, const VoxelGridView& voxels,
                      const ChunkBuildArgs& args);

    // Merges equal neighbouring faces into rectangles, back faces first, axis by axis.
    static void GenerateGreedy(ChunkMeshData& out, const VoxelGridView& voxels,
                               const ChunkBuildArgs& args);
    // One quad per visible face, z outermost, x innermost, sides in FaceSide order.
    static void GenerateMode1(ChunkMeshData& out, const VoxelGridView& voxels,
                              const ChunkBuildArgs& args);
    // A bevelled skin over a sample grid of twice the voxel resolution (no face overlap).
    static void GenerateMarchingCubes(ChunkMeshData& out, const VoxelGridView& voxels,
                                      const ChunkBuildArgs& args);

    // The face record of the voxel at chunk-local (x, y, z). An invisible face carries no
    // corner bits (they would never be drawn).
    static void BuildVoxelFace(VoxelFace& record, int x, int y, int z, FaceSide side,
                               const VoxelGridView& voxels, const ChunkBuildArgs& args);
    // Appends one quad with corners A, B, C, D in chunk-local voxel units.
    static void AddFaceQuad(FaceSide side, const VoxelFace& record, bool flip, ChunkMeshData& out,
                            const engine::Vector3& a, const engine::Vector3& b,
                            const engine::Vector3& c, const engine::Vector3& d, float voxelSize,
                            float faceOverlap, float occlusionStrength);
    // Sample (sx, sy, sz) of a chunk at (x0, y0, z0): its voxel is active and none of that
    // voxel's frame coordinates is 0.
    static bool IsSampleSolid(const VoxelGridView& voxels, int sx, int sy, int sz, int x0, int y0,
                              int z0);

    // The marching-cubes tables for the corner and edge numbering of the generator.
    static const std::array<int, 256>& EdgeTable();
    static const std::array<std::array<int, 16>, 256>& TriangleTable();
    // Corner offsets and edge corner pairs of a marching cube.
    static const std::array<std::array<int, 3>, 8>& CubeCorners();
    static const std::array<std::array<int, 2>, 12>& CubeEdges();
};

}  // namespace blockbox
