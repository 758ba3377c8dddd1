// The scrolling voxel cave: its height walk stays within 8..31 voxels, a column is
// recycled once per volume width, and a long run holds its memory: the engine's live
// objects and the chunk meshes' sizes after 10,000 frames are within 10 % of those after
// 1,000.
#include <gtest/gtest.h>

#include "app/voxel/VoxelShooterScene.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/math/Random.h"
#include "engine/mesh/MeshFilter.h"
#include "game/voxel/engine/ChunkBuildPool.h"
#include "game/voxel/engine/VoxelChunk.h"
#include "game/voxel/examples/DemoTerrainGrid.h"

namespace {

using namespace engine;
using blockbox::DemoTerrainGrid;

class VoxelTerrainTest : public ::testing::Test {
protected:
    // The random generator is seeded before the terrain is built, so the height walk draws the
    // same numbers on each run. One frame is stepped so that the tests begin with a terrain that
    // has already updated once.
    void SetUp() override {
        Player::ResetWorld();
        Random::InitState(11);
        blockbox::VoxelShooterScene::BuildTerrain();
        grid = GameObject::Find(blockbox::VoxelShooterScene::terrainName)
                   ->GetComponent<DemoTerrainGrid>();
        Player::Step(1.0f / 60.0f);
    }
    void TearDown() override {
        blockbox::ChunkBuildPool::Shared().WaitAndDrain();
        Player::ResetWorld();
    }
    // Vertices and indices held by the chunk meshes.
    std::size_t MeshSize() const {
        std::size_t size = 0;
        for (const auto& volume : grid->volumes) {
            // Only the first chunk of each volume's first frame is measured; a chunk that has no
            // filter or no mesh adds nothing.
            auto chunk = volume->Frames[0]->ChunkAt(0, 0, 0);
            if (auto filter = chunk->GetComponent<MeshFilter>()) {
                if (auto mesh = filter->sharedMesh()) {
                    // A count of elements, not of bytes: enough to show growth.
                    size += mesh->vertices().size() + mesh->triangles().size();
                }
            }
        }
        return size;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Player::Step(1.0f / 60.0f);
        }
    }

    Ref<DemoTerrainGrid> grid;
};

TEST_F(VoxelTerrainTest, TheHeightWalksByOneAtMostWithinEightToThirtyOne) {
    // Draw 4 steps up, 0 steps down and 2 holds the height. At the limits a step outwards is
    // dropped: 31 with draw 3 or 4 stays 31, and 8 with draw 0 or 1 stays 8.
    const struct {
        int height;
        int draw;
        int expect;
    } cases[] = {{16, 4, 17}, {16, 0, 15}, {16, 2, 16}, {30, 4, 31}, {31, 4, 31},
                 {9, 0, 8},   {8, 0, 8},   {8, 1, 8},   {31, 3, 31}};
    for (const auto& c : cases) {
        grid->terrainHeight = c.height;
        grid->StepHeight(c.draw);
        EXPECT_EQ(grid->terrainHeight, c.expect) << c.height << " draw " << c.draw;
    }
    // The walk goes on from the height the last case left, and the modulo reuses the columns in
    // turn.
    for (int column = 0; column < 200; ++column) {
        grid->GenerateColumn(column % DemoTerrainGrid::columns);
        ASSERT_GE(grid->terrainHeight, 8);
        ASSERT_LE(grid->terrainHeight, 31);
    }
}

TEST_F(VoxelTerrainTest, OneColumnIsRecycledPerWidthEvenAfterALongFrame) {
    const float width = grid->VolumeAt(0, 0)->VoxelSize * 16;
    auto first = grid->VolumeAt(0, 0);
    auto second = grid->VolumeAt(1, 0);
    // The speed is per second, so a frame of 1/60 s moves 3 x width x 60 / 60 = three widths.
    grid->scrollSpeed = 3.0f * width * 60.0f;  // three widths in one frame
    Player::Step(1.0f / 60.0f);
    // One recycling moves each column down one place and the first to the end. Had all three
    // widths been worked off, the column at place 0 would be the former fourth.
    EXPECT_EQ(grid->VolumeAt(0, 0), second);
    EXPECT_EQ(grid->VolumeAt(DemoTerrainGrid::columns - 1, 0), first);
    // The surplus distance is dropped, not carried into later frames.
    EXPECT_EQ(grid->scrolled, 0.0f);
}

TEST_F(VoxelTerrainTest, ALongRunReusesItsVolumesAndChunks) {
    // The first 1,000 frames serve as warm-up, so the baseline is taken from a terrain that has
    // been scrolling for a while.
    Run(1000);
    const std::uint32_t objects = ObjectRegistry::liveCount();
    const std::size_t meshes = MeshSize();
    const auto firstColumn = grid->VolumeAt(0, 0);
    Run(9000);
    EXPECT_NEAR(static_cast<double>(ObjectRegistry::liveCount()), objects, objects * 0.1);
    EXPECT_NEAR(static_cast<double>(MeshSize()), meshes, meshes * 0.1);
    // The same 160 volumes, moved round.
    int found = 0;
    for (int c = 0; c < DemoTerrainGrid::columns; ++c) {
        found += grid->VolumeAt(c, 0) == firstColumn ? 1 : 0;
    }
    // The volume is compared by identity: it must still be in the bottom row, in exactly one
    // column, so it was neither replaced nor entered twice.
    EXPECT_EQ(found, 1);
}

}  // namespace
