#include "app/voxel/VoxelExampleScenes.h"

#include "app/voxel/VoxelInvadersScene.h"

namespace blockbox {

void RegisterVoxelExampleScenes() {
    VoxelInvadersScene::Register();
}

}  // namespace blockbox
