#pragma once
// Writes voxels of random colour at random places of the volume on its object, a few at
// each interval: active ones when adding, hidden ones otherwise.
#include "engine/core/Behaviour.h"
#include "game/voxel/engine/VoxelBox.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

class VoxelRandomDeformer : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // With UseBox, positions come from Min (inclusive) to Max (exclusive) on each axis.
    VoxelBox Box;
    bool UseBox = false;
    bool AddVoxels = false;
    float Interval = 1.0f;
    int NumVoxels = 1;

private:
    engine::Ref<VoxelVolume> volume_;
    float timer_ = 0.0f;
};

// Carries two settings for scenes; it has no behaviour of its own.
class VoxelDataComponent : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Reference;
    float Amount = 0.1f;
};

}  // namespace blockbox
