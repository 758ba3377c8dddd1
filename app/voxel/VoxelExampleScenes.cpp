#include "app/voxel/VoxelExampleScenes.h"

#include "app/voxel/VoxelInvadersScene.h"
#include "app/voxel/VoxelShooterScene.h"

namespace blockbox {

void RegisterVoxelExampleScenes() {
    VoxelInvadersScene::Register();
    VoxelShooterScene::Register();
}

}  // namespace blockbox
