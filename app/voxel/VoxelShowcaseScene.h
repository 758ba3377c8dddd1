#pragma once
// A scene for looking at the voxel engine: a small voxel house of three parts (walls,
// roof, a tree beside it) on a grassy voxel ground, lit by the sun. Every few seconds the
// tree's crown bursts into leaf particles that bounce on the ground, then grows back.

namespace blockbox {

class VoxelShowcaseScene {
public:
    VoxelShowcaseScene() = delete;

    static constexpr const char* sceneName = "VoxelShowcase";
    // Objects a script can wait for.
    static constexpr const char* houseName = "VoxelHouse";
    static constexpr const char* particlesName = "VoxelParticles";

    static void Build();
    static void Register();
};

}  // namespace blockbox
