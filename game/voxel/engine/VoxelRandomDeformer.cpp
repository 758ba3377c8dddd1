/*
 * Counts up frame time and, once the interval is reached, overwrites a batch of randomly chosen
 * voxels in the volume found at Start. Without a volume it does nothing.
 */
#include "game/voxel/engine/VoxelRandomDeformer.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace blockbox {

using namespace engine;

void VoxelRandomDeformer::Start() {
    volume_ = GetComponent<VoxelVolume>();
}

void VoxelRandomDeformer::Update() {
    if (!volume_) {
        return;
    }
    timer_ += Time::deltaTime();
    if (timer_ < Interval) {
        return;
    }
    // Time beyond the interval is dropped, so a long frame still causes a single batch.
    timer_ = 0.0f;
    for (int n = 0; n < NumVoxels; ++n) {
        // The integer range leaves out its upper end, so x stays within 0 to XSize - 1.
        const int x =
            UseBox ? Random::Range(Box.Min.X, Box.Max.X) : Random::Range(0, volume_->XSize);
        const int y =
            UseBox ? Random::Range(Box.Min.Y, Box.Max.Y) : Random::Range(0, volume_->YSize);
        const int z =
            UseBox ? Random::Range(Box.Min.Z, Box.Max.Z) : Random::Range(0, volume_->ZSize);
        const Color colour(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f),
                           Random::Range(0.0f, 1.0f), 1.0f);
        volume_->SetVoxelAtArrayPosition(
            x, y, z, Voxel(AddVoxels ? VoxelState::Active : VoxelState::Hidden, 0, colour));
    }
}

}  // namespace blockbox
