#pragma once
// The walker example: a voxel figure walks over a stepped voxel island by the arrow keys,
// seen by a follow camera with a front and a corner view (space switches, the wheel
// zooms). The left mouse button bursts the voxels in the middle of the view, the right one
// adds a coloured voxel there. The figure's hat and the flag on the signpost appear a
// moment after the start, and a drill rocket carves a tunnel through the wall.
namespace blockbox {

class VoxelWalkScene {
public:
    VoxelWalkScene() = delete;

    static constexpr const char* sceneName = "VoxelWalk";
    static constexpr const char* walkerName = "Walker";

    static void Build();
    static void Register();
};

}  // namespace blockbox
