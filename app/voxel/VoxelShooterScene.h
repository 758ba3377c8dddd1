#pragma once
// The shooter example over the scrolling voxel cave: the craft flies with the arrow keys
// and fires with ctrl or the left mouse button; spinning targets come in from the right
// and burst when shot; flying into a target or the rock bursts the craft, which comes back
// after 3 s. Floor and ceiling scroll past for ever.
namespace blockbox {

class VoxelShooterScene {
public:
    VoxelShooterScene() = delete;

    static constexpr const char* sceneName = "VoxelShooter";
    static constexpr const char* craftName = "Craft";
    static constexpr const char* terrainName = "Terrain";
    static constexpr float terrainVoxel = 0.2f;

    static void Build();
    static void Register();
    // The terrain alone: its template and the 20 x 8 volumes under a DemoTerrainGrid.
    static void BuildTerrain();
};

}  // namespace blockbox
