#pragma once
// Registers the voxel engine's example scenes.
namespace blockbox {

void RegisterVoxelExampleScenes();

}  // namespace blockbox
