/*
 * Puts a ready model into the part volumes and keeps the buttons' pictures in step with the
 * choice. Choosing and clearing both store the new choice first and then redraw the buttons from
 * it.
 */
#include "app/workshop/StartModelChooser.h"

#include "app/workshop/WorkshopArt.h"
#include "game/voxel/engine/VoxelFrame.h"

using namespace engine;

namespace blockbox {

void StartModelChooser::Choose(WorkshopModels::Model model) {
    // A stroke's preview would be written back over the new model when the stroke ends.
    for (const Ref<VoxelVolume>& part : parts) {
        if (Ref<VoxelFrame> frame = part->GetCurrentFrame()) {
            frame->PreviewVoxels.clear();
        }
    }
    WorkshopModels::Fill(model, parts);
    for (const Ref<VoxelVolume>& part : parts) {
        part->GetCurrentFrame()->UpdateAllChunks();
    }
    chosen = model;
    ShowChoice();
}

void StartModelChooser::ClearChoice() {
    chosen.reset();
    ShowChoice();
}

void StartModelChooser::ShowChoice() {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const auto model = static_cast<WorkshopModels::Model>(i);
        if (buttons[i]) {
            // An empty choice equals no model, so after ClearChoice the buttons all get their
            // unlit picture.
            buttons[i]->sprite = WorkshopArt::ModelIcon(model, chosen == model);
        }
    }
}

}  // namespace blockbox
