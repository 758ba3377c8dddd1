#pragma once
// The build screen's ready models: a tap on one of their buttons puts that model on the
// stage in place of the one being built, so a child can start from the dog, the car or the
// robot. The chosen model's button is lit.
#include <array>
#include <optional>
#include <vector>

#include "app/workshop/WorkshopModels.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

class StartModelChooser : public engine::Behaviour {
public:
    // Replaces the parts' voxels (and any stroke's preview) with the model and rebuilds
    // their chunks at once.
    void Choose(WorkshopModels::Model model);
    // A saved model was opened instead: no ready model's button is lit.
    void ClearChoice();

    std::vector<engine::Ref<VoxelVolume>> parts;
    // Indexed by WorkshopModels::Model.
    std::array<engine::Ref<engine::Image>, 3> buttons;
    std::optional<WorkshopModels::Model> chosen = WorkshopModels::Model::Dog;

private:
    void ShowChoice();
};

}  // namespace blockbox
