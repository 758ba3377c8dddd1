#pragma once
// What the constructor and the destructor share: once their object is activated, a sphere
// around it grows by one voxel size per interval, a step acts on the voxels inside each
// time, and the object switches itself off when the radius reaches the end radius.
#include "engine/core/Behaviour.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

class VoxelGrowingSphere : public engine::Behaviour {
public:
    void Update() override;

    engine::Ref<VoxelVolume> Volume;
    float Interval = 0.1f;
    float StartRadius = 0.0f;
    float EndRadius = 0.0f;
    float currentRadius = 0.0f;

protected:
    // Acts on the voxels within currentRadius.
    virtual void Step() = 0;

private:
    float timer_ = 0.0f;
};

}  // namespace blockbox
