#pragma once
// The invaders example: six coloured rows of voxel invaders march and step down, four
// green shields stand before the player's ship, which slides with the arrow keys and fires
// with ctrl or the left mouse button. A hit invader bursts; a hit ship bursts and the
// scene starts over.
namespace blockbox {

class VoxelInvadersScene {
public:
    VoxelInvadersScene() = delete;

    static constexpr const char* sceneName = "VoxelInvaders";
    static constexpr const char* gridName = "InvaderGrid";
    static constexpr const char* poolName = "ShotPool";

    static void Build();
    static void Register();
};

}  // namespace blockbox
