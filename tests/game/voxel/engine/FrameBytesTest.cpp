/*
 * Pins down the stored form of a voxel frame: six bytes per voxel, with z running fastest and x
 * slowest, packed as one GZip stream. In memory the order is the opposite, with x fastest, so the
 * tests use unequal sizes and separately computed offsets to catch a mix-up. Some compare exact
 * bytes, some write and read back, and others feed streams of the wrong length or kind and expect
 * an exception. The last test goes through a live frame, where a failed read must leave the voxels
 * as they were.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "game/voxel/engine/VoxelFrameBytes.h"
#include "tests/game/voxel/engine/VoxelTestScene.h"
#include "tests/support/TestSupport.h"

using namespace blockbox;
using engine::Color32;

namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Room for two hex digits and the terminating zero that snprintf writes.
    char pair[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        text += pair;
    }
    return text;
}

std::vector<std::uint8_t> Inflated(const std::vector<std::uint8_t>& gzip, std::size_t length) {
    return VoxelFrameBytes::Gunzip(gzip, length);
}

// A 2 x 1 x 2 frame in memory order x + 2 * z.
std::vector<Voxel> Fixture() {
    // Covers all three states and gives each voxel its own content, so a misplaced record shows.
    // The second voxel here becomes the third record, because records step through z before x.
    return {
        Voxel(VoxelState::Active, 128, Color32(255, 0, 0, 255)),  // (0, 0, 0)
        Voxel(VoxelState::Hidden, 7, Color32(0, 255, 0, 255)),    // (1, 0, 0)
        Voxel(VoxelState::Inactive, 128, Color32(0, 0, 0, 0)),    // (0, 0, 1)
        Voxel(VoxelState::Active, 200, Color32(10, 20, 30, 40)),  // (1, 0, 1)
    };
}

}  // namespace

TEST(FrameBytes, HandMadeFrameGivesTheseExactBytes) {
    const std::vector<std::uint8_t> bytes = VoxelFrameBytes::Serialise(Fixture(), 2, 1, 2);
    // Records x outermost, z innermost: (0,0,0), (0,0,1), (1,0,0), (1,0,1).
    EXPECT_EQ(Hex(Inflated(bytes, 24)),
              "0180ff0000ff"
              "008000000000"
              "020700ff00ff"
              "01c80a141e28");
    // GZip header (no name, no time, Unix), deflate payload, CRC-32 and length 24.
    EXPECT_EQ(Hex(bytes),
              "1f8b0800000000000003636cf8cfc0f09fa181010898d881acff8c27b844e43400d8dacbd3"
              "18000000");
}

TEST(FrameBytes, RecordOffsetsFollowXThenYThenZ) {
    // Three different sizes, so an offset that swaps two axes gives a different result.
    const int X = 2, Y = 3, Z = 4;
    std::vector<Voxel> voxels(X * Y * Z);
    for (int z = 0; z < Z; ++z) {
        for (int y = 0; y < Y; ++y) {
            for (int x = 0; x < X; ++x) {
                voxels[x + X * (y + Y * z)] =
                    Voxel(VoxelState::Active, static_cast<std::uint8_t>(x * 100 + y * 10 + z),
                          Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                  static_cast<std::uint8_t>(z), 255));
            }
        }
    }
    const auto bytes = VoxelFrameBytes::Serialise(voxels, X, Y, Z);
    const auto records = Inflated(bytes, X * Y * Z * 6);
    EXPECT_EQ(records[138 + 1], 123);  // (1, 2, 3) is the record at ((1*3+2)*4+3)*6 = 138
    // Within a record come the state, the value, then red, green, blue and alpha. Offset 4 is
    // blue, which holds z.
    EXPECT_EQ(records[138 + 4], 3);
    EXPECT_EQ(VoxelFrameBytes::Deserialise(bytes, X, Y, Z), voxels);
}

TEST(FrameBytes, EmptyDefaultFrameIsRepeatedRecordsOfValue128) {
    const std::vector<Voxel> voxels(32 * 32 * 32,
                                    Voxel(VoxelState::Inactive, 128, Color32(0, 0, 0, 0)));
    const auto bytes = VoxelFrameBytes::Serialise(voxels, 32, 32, 32);
    EXPECT_LT(bytes.size(), 1000u);
    // 32 * 32 * 32 voxels of 6 bytes are 196608 bytes.
    const auto records = Inflated(bytes, 196608);
    for (std::size_t at = 0; at < records.size(); at += 6) {
        // A fatal check, so a wrong layout stops at the first bad record instead of reporting up
        // to 32768 of them.
        ASSERT_EQ(records[at + 1], 0x80);
        ASSERT_EQ(
            records[at] | records[at + 2] | records[at + 3] | records[at + 4] | records[at + 5], 0);
    }
}

TEST(FrameBytes, A32CubedModelRoundTripsWithHiddenVoxels) {
    std::vector<Voxel> voxels(32 * 32 * 32);
    std::uint32_t seed = 12345;
    for (Voxel& voxel : voxels) {
        seed = seed * 1664525u + 1013904223u;
        // Inactive voxels get random values and colours as well, so the round trip also shows that
        // their contents are stored and not reset.
        voxel =
            Voxel(static_cast<VoxelState>((seed >> 8) % 3), static_cast<std::uint8_t>(seed >> 16),
                  Color32(static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed), 7,
                          255));
    }
    EXPECT_EQ(
        VoxelFrameBytes::Deserialise(VoxelFrameBytes::Serialise(voxels, 32, 32, 32), 32, 32, 32),
        voxels);
}

// Big enough to reach the compressor and leave the decompressor in many pieces; the bytes
// are those of one GZip of the whole record block, and they read back to the same voxels.
TEST(FrameBytes, ALargeFrameGivesTheBytesOfOneGzipOfItsRecords) {
    // Three kinds of content that compress very differently: scattered voxels, a solid slab below
    // y = 9, and an empty frame.
    for (int fill : {0, 1, 2}) {
        // 37 * 29 * 53 = 56869 voxels, or 341214 bytes of records.
        const int X = 37, Y = 29, Z = 53;
        std::vector<Voxel> voxels(X * Y * Z);
        std::vector<std::uint8_t> records(voxels.size() * Voxel::byteCount);
        std::uint32_t seed = 99;
        for (int z = 0; z < Z; ++z) {
            for (int y = 0; y < Y; ++y) {
                for (int x = 0; x < X; ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    const bool on = fill == 0 ? (seed >> 20) % 2 == 0 : fill == 1 ? y < 9 : false;
                    Voxel& voxel = voxels[x + X * (y + Y * z)];
                    voxel = on ? Voxel(VoxelState::Active, 128,
                                       Color32(static_cast<std::uint8_t>(seed >> 24), 40,
                                               static_cast<std::uint8_t>(y), 255))
                               : Voxel(VoxelState::Inactive, 128, Color32(0, 0, 0, 0));
                    // Builds the expected record block by its own formula, independent of the
                    // order in which Serialise walks the voxels.
                    voxel.ToBytes(&records[((x * Y + y) * Z + z) * Voxel::byteCount]);
                }
            }
        }
        const auto gzip = VoxelFrameBytes::Gzip(records.data(), records.size());
        EXPECT_EQ(VoxelFrameBytes::Serialise(voxels, X, Y, Z), gzip) << "fill " << fill;
        EXPECT_EQ(VoxelFrameBytes::Deserialise(gzip, X, Y, Z), voxels) << "fill " << fill;
    }
    // A frame with a zero size has no records, but its stored form is still a complete GZip stream
    // of zero bytes and not an empty array.
    EXPECT_EQ(VoxelFrameBytes::Serialise({}, 0, 4, 4), VoxelFrameBytes::Gzip(nullptr, 0));
    EXPECT_EQ(VoxelFrameBytes::Serialise({}, 4, 4, 0), VoxelFrameBytes::Gzip(nullptr, 0));
}

TEST(FrameBytes, StreamsOfTheWrongLengthOrNotGzipAreRefused) {
    const auto small = VoxelFrameBytes::Serialise(std::vector<Voxel>(16 * 16 * 16), 16, 16, 16);
    // The stream holds 4096 records where 32768 are needed.
    EXPECT_THROW(VoxelFrameBytes::Deserialise(small, 32, 32, 32), VoxelFrameBytesError);
    const auto large = VoxelFrameBytes::Serialise(std::vector<Voxel>(8 * 8 * 9), 8, 8, 9);
    // Here the stream is too long: 576 records for a frame of 512.
    EXPECT_THROW(VoxelFrameBytes::Deserialise(large, 8, 8, 8), VoxelFrameBytesError);
    EXPECT_THROW(VoxelFrameBytes::Deserialise({1, 2, 3, 4}, 2, 2, 2), VoxelFrameBytesError);
    auto truncated = VoxelFrameBytes::Serialise(std::vector<Voxel>(8), 2, 2, 2);
    // GZip ends with a four-byte checksum and a four-byte length. Cutting six bytes leaves all the
    // compressed records in place but breaks the trailer, so the reader must check for a proper
    // end of stream.
    truncated.resize(truncated.size() - 6);
    EXPECT_THROW(VoxelFrameBytes::Deserialise(truncated, 2, 2, 2), VoxelFrameBytesError);
    // Sizes beyond the memory limit are refused before anything is allocated.
    EXPECT_THROW(VoxelFrameBytes::Deserialise(small, 4096, 4096, 4096), VoxelFrameBytesError);
    EXPECT_THROW(VoxelFrameBytes::Deserialise(small, -1, 4, 4), VoxelFrameBytesError);
}

// A frame read in many pieces (many slabs of one x to a piece, or one slab larger than any
// piece) still takes exactly its own records: a stream that ends inside a record, a column
// short or a record long is refused, and the exact one reads back whole.
TEST(FrameBytes, ALargeFrameRefusesStreamsOfAnyOtherLength) {
    // One x slab takes 30 * 50 * 6 = 9000 bytes in the first frame and 110 * 110 * 6 = 72600 in
    // the second.
    const int sizes[][3] = {{40, 30, 50}, {3, 110, 110}};
    for (const auto& size : sizes) {
        const int X = size[0], Y = size[1], Z = size[2];
        const std::size_t voxels = static_cast<std::size_t>(X) * Y * Z;
        const std::size_t length = voxels * Voxel::byteCount;
        // One spare record at the end, so the longer streams below have real bytes to take.
        std::vector<std::uint8_t> records(length + Voxel::byteCount);
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Record r holds the bytes 7r to 7r + 5, modulo 256, so neighbouring records differ
            // and a shift by one record is noticed.
            records[i] = static_cast<std::uint8_t>(i * 7 / 6);
        }
        // Cuts into the last record, drops one column of Z records, adds a whole record, and adds
        // a single stray byte.
        for (std::ptrdiff_t change : {-3, -Z * Voxel::byteCount, Voxel::byteCount, 1}) {
            const auto gzip = VoxelFrameBytes::Gzip(records.data(), length + change);
            EXPECT_THROW(VoxelFrameBytes::Deserialise(gzip, X, Y, Z), VoxelFrameBytesError)
                << X << " x " << Y << " x " << Z << ", change " << change;
        }
        const std::vector<Voxel> read =
            VoxelFrameBytes::Deserialise(VoxelFrameBytes::Gzip(records.data(), length), X, Y, Z);
        ASSERT_EQ(read.size(), voxels);
        // The record of (x, y, z) sits at ((x * Y + y) * Z + z) * 6.
        for (const auto& at : {std::array<int, 3>{0, 0, 0}, std::array<int, 3>{X - 1, 1, Z - 2},
                               std::array<int, 3>{X / 2, Y - 1, Z - 1}}) {
            const std::size_t record =
                ((static_cast<std::size_t>(at[0]) * Y + at[1]) * Z + at[2]) * Voxel::byteCount;
            // The left index is the memory order with x fastest, the right one the stored order
            // with z fastest; both name the same voxel.
            EXPECT_EQ(read[at[0] + static_cast<std::size_t>(X) * (at[1] + Y * at[2])],
                      Voxel(std::span<const std::uint8_t>(&records[record], Voxel::byteCount)))
                << X << " x " << Y << " x " << Z;
        }
    }
}

TEST(FrameBytes, AFrameKeepsItsVoxelsWhenItsStoredBytesCannotBeRead) {
    engine::Player::ResetWorld();
    auto volume = voxeltest::MakeVolume(16, 16, 16);
    auto frame = volume->GetCurrentFrame();
    frame->SetVoxelAtArrayPosition(3, 4, 5, voxeltest::Solid());
    const std::vector<Voxel> before = frame->Voxels;
    // Taken while the solid voxel is in place; the final restore depends on it.
    const auto bytes = frame->Serialise();

    testsupport::LogCapture log;
    // A valid stream for an 8-cubed frame, so it unpacks but is too short for this 16-cubed one.
    frame->StoredBytes = VoxelFrameBytes::Serialise(std::vector<Voxel>(8 * 8 * 8), 8, 8, 8);
    frame->RestoreFromStoredBytes();
    EXPECT_EQ(frame->Voxels, before);
    // One failed restore logs two errors. The same total further down shows that an empty store
    // adds none.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);

    frame->StoredBytes.clear();
    frame->RestoreFromStoredBytes();  // nothing stored: nothing changes, nothing logged
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);

    // Changes the voxel first, so the comparison below can only hold if the restore really wrote
    // the voxels back.
    frame->SetVoxelAtArrayPosition(3, 4, 5, Voxel());
    frame->StoredBytes = bytes;
    frame->RestoreFromStoredBytes();
    EXPECT_EQ(frame->Voxels, before);
    engine::Player::ResetWorld();
}
