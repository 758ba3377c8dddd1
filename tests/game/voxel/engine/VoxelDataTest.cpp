/*
 * Checks the plain value types under the voxel engine: how a voxel is read from and written to
 * bytes, how points and boxes are made from coordinates, and how a batch gathers records until it
 * is released.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/voxel/engine/VoxelBatch.h"
#include "game/voxel/engine/VoxelBox.h"
#include "game/voxel/engine/VoxelPoint.h"

using namespace blockbox;
using engine::Color32;
using engine::Vector3;

TEST(VoxelData, DefaultVoxelIsAllZeroAndBytesRoundTrip) {
    Voxel empty;
    EXPECT_EQ(empty.State, 0);
    EXPECT_EQ(empty.Value, 0);
    EXPECT_EQ(empty.Color, Color32(0, 0, 0, 0));

    const std::vector<std::uint8_t> bytes = {2, 9, 10, 20, 30, 40, 99};
    Voxel voxel(bytes);  // a longer array is read by its first six bytes
    EXPECT_EQ(voxel.State, 2);
    EXPECT_FALSE(voxel.IsActive());
    EXPECT_EQ(voxel.Value, 9);
    EXPECT_EQ(voxel.Color, Color32(10, 20, 30, 40));
    std::uint8_t out[6];
    voxel.ToBytes(out);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 6),
              std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6));
    // Five bytes are one short of a record, so the constructor throws.
    EXPECT_THROW(Voxel(std::vector<std::uint8_t>{1, 2, 3, 4, 5}), std::out_of_range);
}

TEST(VoxelData, PointsTruncateTowardZeroAndBoxesOrderTheirCorners) {
    // Flooring would give -1 for -0.5; truncation gives 0.
    EXPECT_EQ(VoxelPoint(Vector3(-0.5f, 0.5f, 1.99f)), VoxelPoint(0, 0, 1));
    EXPECT_EQ(VoxelPoint(Vector3(-0.7f, 2.9f, -3.2f)), VoxelPoint(0, 2, -3));
    // Each axis is sorted on its own, so Min can mix the two corners: here x and z come from the
    // second, y from the first.
    const VoxelBox box(5, 0, 9, 1, 3, 2);
    EXPECT_EQ(box.Min, VoxelPoint(1, 0, 2));
    EXPECT_EQ(box.Max, VoxelPoint(5, 3, 9));
    EXPECT_EQ(VoxelBox(VoxelPoint(5, 0, 9), VoxelPoint(1, 3, 2)).Min, VoxelPoint(1, 0, 2));
}

TEST(VoxelData, BatchKeepsRecordsInOrderAndIsGoneAfterRelease) {
    VoxelBatch batch(nullptr, 0);
    batch.Add(Voxel(VoxelState::Active, 1, Color32()), 1, 2, 3, Vector3(1, 0, 0));
    batch.Add(Voxel(VoxelState::Active, 2, Color32()), VoxelPoint(4, 5, 6), Vector3(2, 0, 0));
    ASSERT_EQ(batch.Count(), 2u);
    EXPECT_EQ((*batch.Voxels)[0].ArrayPosition, VoxelPoint(1, 2, 3));
    EXPECT_EQ((*batch.Voxels)[1].VoxelData.Value, 2);
    EXPECT_EQ((*batch.Voxels)[1].WorldPosition, Vector3(2, 0, 0));
    batch.Clear();
    EXPECT_EQ(batch.Count(), 0u);
    // Clear leaves an empty list in place, while Release removes the list itself.
    batch.Release();
    EXPECT_FALSE(batch.Voxels.has_value());
    EXPECT_EQ(VoxelBatch(nullptr).Voxels->capacity(), VoxelBatch::defaultCapacity);
}
