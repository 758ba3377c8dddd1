/*
 * Drives frames and voxel arrays through edits, look-ups, scrolling, rotation and chunk rebuilds,
 * often on a 32-voxel cube cut into 16-voxel chunks. An edit that changes what can be seen puts
 * its chunk in ChunksToUpdate, along with neighbours that touch the voxel, and UpdateChunks then
 * remakes the meshes of the queued chunks. Tests that look at the queue after earlier edits
 * therefore clear it or run an update first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "game/voxel/engine/VoxelArrayOps.h"
#include "game/voxel/engine/VoxelChunk.h"
#include "tests/game/voxel/engine/VoxelTestScene.h"
#include "tests/support/TestSupport.h"

using namespace blockbox;
using namespace engine;
using voxeltest::MakeVolume;
using voxeltest::Solid;

namespace {

class VoxelFrameTest : public voxeltest::SceneTest {};

// The queue is compared as a list, so the order counts: the edited chunk first, then its
// neighbours.
struct QueueCase {
    const char* name;
    VoxelPoint edit;
    std::vector<VoxelPoint> queued;
};

class EditQueue : public VoxelFrameTest, public ::testing::WithParamInterface<QueueCase> {};

}  // namespace

TEST_F(VoxelFrameTest, ChunkArraysCoverTheFrameWithAShorterLastChunk) {
    auto cube = MakeVolume(32, 32, 32, 16)->GetCurrentFrame();
    EXPECT_EQ(cube->ChunkCountX() * cube->ChunkCountY() * cube->ChunkCountZ(), 8);
    auto narrow = MakeVolume(20, 16, 16, 16);
    auto frame = narrow->GetCurrentFrame();
    EXPECT_EQ(frame->ChunkCountX(), 2);
    EXPECT_EQ(frame->ChunkCountY(), 1);
    // 20 voxels in chunks of 16 leave 4 for the second, which starts at 16.
    const ChunkBuildArgs last = narrow->ChunkArgs(1, 0, 0, 20, 16, 16);
    EXPECT_EQ(last.x0, 16);
    EXPECT_EQ(last.xExtent, 4);
    EXPECT_EQ(frame->ChunkAt(1, 0, 0)->gameObject()->name, "Chunk (1, 0, 0)");
}

TEST_P(EditQueue, AnEditQueuesItsChunkAndTheNeighboursAcrossABorder) {
    auto frame = MakeVolume()->GetCurrentFrame();
    frame->SetVoxelAtArrayPosition(GetParam().edit, Solid());
    EXPECT_EQ(frame->ChunksToUpdate, GetParam().queued);
    for (const VoxelPoint& p : GetParam().queued) {
        EXPECT_TRUE(frame->ChunkAt(p.X, p.Y, p.Z)->Queued);
    }
}

// For (15, 16, 15) the voxel's own chunk is (0, 1, 0). x is last in its chunk, y first and z last,
// so (1, 1, 0), (0, 0, 0) and (0, 1, 1) follow; chunks that touch only diagonally are not queued.
// The frame corner has no neighbours to add.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditQueue,
    ::testing::Values(
        QueueCase{"first of chunk 1", {16, 5, 5}, {{1, 0, 0}, {0, 0, 0}}},
        QueueCase{"last of chunk 0", {15, 5, 5}, {{0, 0, 0}, {1, 0, 0}}},
        QueueCase{"inside", {5, 5, 5}, {{0, 0, 0}}},
        QueueCase{"frame corner", {0, 0, 0}, {{0, 0, 0}}},
        QueueCase{"chunk corner", {15, 16, 15}, {{0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {0, 1, 1}}}),
    testsupport::CaseName());

TEST_F(VoxelFrameTest, OnlyVisibleChangesQueueChunks) {
    auto frame = MakeVolume()->GetCurrentFrame();
    frame->SetVoxelAtArrayPosition(5, 5, 5, Solid(Color32(1, 2, 3, 255)));
    // The first edit queued its chunk, which must go before the check that nothing is added.
    frame->ChunksToUpdate.clear();
    frame->SetVoxelAtArrayPosition(5, 5, 5, Solid(Color32(1, 2, 3, 9)));  // alpha only
    frame->SetVoxelAtArrayPosition(6, 5, 5, Voxel(VoxelState::Inactive, 3, Color32(9, 9, 9, 9)));
    frame->SetVoxelStateAtArrayPosition(5, 5, 5, VoxelState::Active);
    // x = 40 lies outside the 32-wide frame and is ignored without an error.
    frame->SetVoxelAtArrayPosition(40, 5, 5, Solid());
    EXPECT_TRUE(frame->ChunksToUpdate.empty());
    EXPECT_EQ(frame->GetVoxelAtArrayPosition(5, 5, 5)->Color.a, 9);
    frame->SetVoxelStateAtArrayPosition(5, 5, 5, VoxelState::Hidden);
    EXPECT_EQ(frame->ChunksToUpdate.size(), 1u);
}

TEST_F(VoxelFrameTest, WorldLookUpsMapLessThanAVoxelBelowZeroToTheFirstVoxel) {
    auto frame = MakeVolume()->GetCurrentFrame();
    frame->SetVoxelAtArrayPosition(0, 0, 0, Solid());
    // -0.05 / 0.1 is -0.5 and truncates to index 0; -0.15 gives -1.5, so index -1, outside the
    // frame.
    ASSERT_TRUE(frame->GetVoxelAtWorldPosition(Vector3(-0.05f, 0.05f, 0.05f)).has_value());
    EXPECT_TRUE(frame->GetVoxelAtWorldPosition(Vector3(-0.05f, 0.05f, 0.05f))->IsActive());
    EXPECT_FALSE(frame->GetVoxelAtWorldPosition(Vector3(-0.15f, 0.05f, 0.05f)).has_value());
    EXPECT_EQ(frame->GetVoxelPointAtWorldPosition(Vector3(0.25f, 0.35f, 3.15f)),
              VoxelPoint(2, 3, 31));
    // A voxel's position is its centre: (1 + 0.5) * 0.1 = 0.15.
    EXPECT_EQ(frame->GetVoxelWorldPosition(1, 0, 0), Vector3(0.15f, 0.05f, 0.05f));
}

TEST_F(VoxelFrameTest, ScrollingWrapsAround) {
    auto volume = MakeVolume(4, 1, 1, 16);
    auto frame = volume->GetCurrentFrame();
    auto columns = [&] {
        std::vector<int> values;
        for (int x = 0; x < 4; ++x) {
            values.push_back(frame->GetVoxelAtArrayPosition(x, 0, 0)->Value);
        }
        return values;
    };
    for (int x = 0; x < 4; ++x) {
        frame->SetVoxelAtArrayPosition(x, 0, 0, Voxel(VoxelState::Active, 'A' + x, Color32()));
    }
    frame->ScrollX(1);
    EXPECT_EQ(columns(), (std::vector<int>{'D', 'A', 'B', 'C'}));
    // Two steps back from D A B C pass through A B C D to B C D A.
    frame->ScrollX(-1);
    frame->ScrollX(-1);
    EXPECT_EQ(columns(), (std::vector<int>{'B', 'C', 'D', 'A'}));
    frame->ScrollX(4);
    EXPECT_EQ(columns(), (std::vector<int>{'B', 'C', 'D', 'A'}));
}

TEST(VoxelArrayOps, RotateYTurnsAnArrayAndActiveOnlyCopiesKeepTheRest) {
    std::vector<Voxel> voxels(2 * 1 * 3);
    voxels[1 + 2 * (0 + 1 * 2)] = Voxel(VoxelState::Active, 42, Color32());  // (1, 0, 2)
    VoxelArrayOps::RotateY(voxels, VoxelPoint(2, 1, 3));
    // The 2 x 1 x 3 array becomes 3 x 1 x 2: old z = 2 becomes x, and old x = 1, the last column,
    // becomes z = 0.
    EXPECT_EQ(voxels[2 + 3 * (0 + 1 * 0)].Value, 42);  // now (2, 0, 0) of 3 x 1 x 2

    const Voxel kept(VoxelState::Active, 7, Color32());
    std::vector<Voxel> source(8), destination(8, kept);
    source[3] = Voxel(VoxelState::Active, 9, Color32());
    // Only the active source voxel at index 3 is copied; the inactive ones leave the destination
    // as it was.
    VoxelArrayOps::CopyVoxels(source, destination, VoxelPoint(2, 2, 2), VoxelPoint(2, 2, 2), true);
    EXPECT_EQ(destination[3].Value, 9);
    EXPECT_EQ(destination[0], kept);
}

TEST_F(VoxelFrameTest, UnhideAllRestoresHiddenVoxelsAndQueuesEveryChunk) {
    auto frame = MakeVolume()->GetCurrentFrame();
    frame->UnhideAll();
    // All 2 x 2 x 2 chunks are queued although nothing was hidden.
    EXPECT_EQ(frame->ChunksToUpdate.size(), 8u);
    frame->ChunksToUpdate.clear();
    frame->SetVoxelAtArrayPosition(3, 3, 3, Voxel(VoxelState::Hidden, 5, Color32(4, 4, 4, 255)));
    frame->UnhideAll();
    EXPECT_EQ(*frame->GetVoxelAtArrayPosition(3, 3, 3),
              Voxel(VoxelState::Active, 5, Color32(4, 4, 4, 255)));
}

TEST_F(VoxelFrameTest, InitialiseFromNothingKeepsTheFramesVoxels) {
    auto frame = MakeVolume(16, 16, 16)->GetCurrentFrame();
    frame->SetVoxelAtArrayPosition(1, 2, 3, Solid());
    const std::vector<Voxel> before = frame->Voxels;
    // The throw must come before any voxel is touched, which the saved copy shows.
    EXPECT_THROW(frame->InitialiseFrom(nullptr), engine::NullReferenceException);
    EXPECT_EQ(frame->Voxels, before);
}

TEST_F(VoxelFrameTest, AFaceOnAChunkBorderAppearsWhenItsNeighbourIsDeleted) {
    auto frame = MakeVolume()->GetCurrentFrame();
    frame->SetVoxelAtArrayPosition(15, 5, 5, Solid());
    frame->SetVoxelAtArrayPosition(16, 5, 5, Solid());
    frame->UpdateChunks(true);
    // The face between the two voxels is left out, so five quads of four vertices remain.
    EXPECT_EQ(frame->ChunkAt(0, 0, 0)->data.vertices.size(), 5u * 4);
    frame->SetVoxelAtArrayPosition(16, 5, 5, Voxel());
    // The deleted voxel's chunk comes first; the update above has emptied the queue of the earlier
    // edits.
    EXPECT_EQ(frame->ChunksToUpdate, (std::vector<VoxelPoint>{{1, 0, 0}, {0, 0, 0}}));
    frame->UpdateChunks(true);
    EXPECT_EQ(frame->ChunkAt(0, 0, 0)->data.vertices.size(), 6u * 4);
    EXPECT_TRUE(frame->ChunkAt(1, 0, 0)->data.vertices.empty());
}
