#pragma once
// A scrolling voxel landscape: 20 x 8 volumes of 16^3 voxels with a floor and a mirrored
// ceiling of random-walk height. The grid scrolls towards -x; the column leaving on the
// left is moved to the right end and filled anew in place, so the same volumes, chunks
// and meshes serve for ever. The voxel particles are dragged along with the ground.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

class DemoTerrainGrid : public engine::Behaviour {
public:
    static constexpr int columns = 20;
    static constexpr int rows = 8;
    static constexpr int volumeVoxels = 16;
    static constexpr int minHeight = 8;
    static constexpr int maxHeight = 31;

    DemoTerrainGrid();
    void Start() override;
    void Update() override;

    void GenerateColumn(int column);
    void PrepareVolume(const engine::Ref<VoxelVolume>& volume, int row);
    // One more random-walk step of the terrain height, from a draw in 0..4.
    void StepHeight(int draw);

    engine::Ref<VoxelVolume>& VolumeAt(int column, int row) {
        return volumes[static_cast<std::size_t>(column) * rows + row];
    }

    engine::Ref<VoxelVolume> templateVolume;
    // Column-major: column c, row r at c * rows + r.
    std::vector<engine::Ref<VoxelVolume>> volumes;
    float scrollSpeed = 5.0f;
    float scrolled = 0.0f;
    engine::Color terrainColour =
        engine::Color(154.0f / 255.0f, 114.0f / 255.0f, 45.0f / 255.0f, 1.0f);
    int terrainHeight = 16;
    std::vector<engine::Particle> particleBuffer;
};

}  // namespace blockbox
