/*
 * Grows a radius at most once per update, before Step reads it, and deactivates the object once
 * the end radius is reached.
 */
#include "game/voxel/engine/VoxelGrowingSphere.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace blockbox {

void VoxelGrowingSphere::Update() {
    if (!Volume) {
        return;
    }
    timer_ += engine::Time::deltaTime();
    if (timer_ >= Interval) {
        timer_ = 0.0f;
        currentRadius += Volume->VoxelSize;
        Step();
    }
    if (currentRadius >= EndRadius) {
        gameObjectPtr()->SetActive(false);
    }
}

}  // namespace blockbox
