/*
 * Registers the four voxel example scenes through their own Register functions, giving a start-up
 * routine one call to make.
 */
#include "app/voxel/VoxelExampleScenes.h"

#include "app/voxel/VoxelDriveScene.h"
#include "app/voxel/VoxelInvadersScene.h"
#include "app/voxel/VoxelShooterScene.h"
#include "app/voxel/VoxelWalkScene.h"

namespace blockbox {

void RegisterVoxelExampleScenes() {
    VoxelDriveScene::Register();
    VoxelInvadersScene::Register();
    VoxelShooterScene::Register();
    VoxelWalkScene::Register();
}

}  // namespace blockbox
