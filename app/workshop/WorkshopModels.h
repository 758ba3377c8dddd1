#pragma once
// The workshop's voxel models: a 32 x 32 x 32 model made of two part volumes (the lower
// and the upper half), and the three ready models a child starts from or looks at: a dog,
// a car and a robot, all facing +z.
#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Material.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

class WorkshopModels {
public:
    WorkshopModels() = delete;

    enum class Model { Dog = 0, Car = 1, Robot = 2 };

    static constexpr int modelSize = 32;
    static constexpr int partHeight = 16;
    static constexpr float voxelSize = 0.1f;
    static constexpr const char* partNames[2] = {"Lower", "Upper"};

    // The colour of voxel (x, y, z) of the model, or nothing for an empty cell.
    static std::optional<engine::Color32> VoxelOf(Model model, int x, int y, int z);
    // The two part volumes under `root`, empty, the model's bottom centre at the root's
    // origin. With `editable` their chunks carry colliders on the model layer.
    static std::vector<engine::Ref<VoxelVolume>> MakeParts(
        const engine::Ref<engine::Transform>& root, const engine::Ref<engine::Material>& material,
        bool editable);
    // Fills the parts with the model (replacing what they held) without rebuilding chunks.
    static void Fill(Model model, const std::vector<engine::Ref<VoxelVolume>>& parts);
    // The material the models are drawn with.
    static engine::Ref<engine::Material> SharedMaterial();
};

}  // namespace blockbox
