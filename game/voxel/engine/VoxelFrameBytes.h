#pragma once
// The stored form of one frame of voxels: one GZip stream of X * Y * Z six-byte records,
// x outermost, then y, z innermost (the record of (x, y, z) is at ((x * Y + y) * Z + z) * 6).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "game/voxel/engine/Voxel.h"

namespace blockbox {

// Why a stream was refused; the frame keeps what it had.
class VoxelFrameBytesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VoxelFrameBytes {
public:
    // The largest block of records a frame may need (bigger sizes are refused before any
    // allocation): 64 MiB, a frame of 11 million voxels.
    static constexpr std::size_t maxRecordBytes = std::size_t{64} << 20;

    // `voxels` in the frame's memory order, index x + X * (y + Y * z).
    static std::vector<std::uint8_t> Serialise(const std::vector<Voxel>& voxels, int xSize,
                                               int ySize, int zSize);
    // A new array in memory order; throws VoxelFrameBytesError for sizes beyond the limit,
    // data that is not a whole GZip stream, or a stream that does not inflate to exactly
    // X * Y * Z records.
    static std::vector<Voxel> Deserialise(const std::vector<std::uint8_t>& bytes, int xSize,
                                          int ySize, int zSize);

    // The record block's length for the sizes; throws for sizes that are negative, overflow
    // or pass the limit.
    static std::size_t RecordBytesFor(int xSize, int ySize, int zSize);

    // GZip of a block with the compressor's defaults, and its inverse into a buffer of the
    // expected length (shared with the benchmark's plain-zlib baseline).
    static std::vector<std::uint8_t> Gzip(const std::uint8_t* data, std::size_t length);
    static std::vector<std::uint8_t> Gunzip(const std::vector<std::uint8_t>& bytes,
                                            std::size_t expectedLength);
};

}  // namespace blockbox
