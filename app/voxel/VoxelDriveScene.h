#pragma once
// The vehicle example: a toy car on wheel colliders that the arrow keys drive over a
// voxel meadow, seen by its chase camera, with two cars that drive themselves between
// waypoint flags. Cars burst voxels off the rocks they bump into.
namespace blockbox {

class VoxelDriveScene {
public:
    VoxelDriveScene() = delete;

    static constexpr const char* sceneName = "VoxelDrive";
    static constexpr const char* playerCarName = "PlayerCar";

    static void Build();
    static void Register();
};

}  // namespace blockbox
