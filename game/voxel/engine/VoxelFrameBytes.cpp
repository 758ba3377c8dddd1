#include "game/voxel/engine/VoxelFrameBytes.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace blockbox {
namespace {

// zlib's window bits plus 16: a GZip header and trailer instead of zlib's.
constexpr int kGzipWindowBits = 15 + 16;
// Record bytes handed to the compressor per call.
constexpr std::size_t kDeflateBatch = 16 * 1024;
// Record bytes taken from the decompressor per call: larger, as every call ends with a
// copy into its own window of earlier output.
constexpr std::size_t kInflateBatch = 64 * 1024;

// Whole columns of records (z from 0 to Z - 1 at one x and y) that fit in a batch.
// A record is a voxel's bytes in their own order, so a record is copied onto a voxel whole.
static_assert(sizeof(Voxel) == Voxel::byteCount && std::is_trivially_copyable_v<Voxel> &&
              offsetof(Voxel, State) == 0 && offsetof(Voxel, Value) == 1 &&
              offsetof(Voxel, Color) == 2 && offsetof(engine::Color32, r) == 0 &&
              offsetof(engine::Color32, g) == 1 && offsetof(engine::Color32, b) == 2 &&
              offsetof(engine::Color32, a) == 3);

std::size_t ColumnsPerBatch(std::size_t columnBytes) {
    return columnBytes == 0 ? 1 : std::max<std::size_t>(1, kDeflateBatch / columnBytes);
}

// Inflates a GZip stream that must give exactly `expectedLength` bytes, `windowLength` bytes
// at a time through `window`: `filled(window, n)` sees each window once it is full (the
// last holds what is left). Throws VoxelFrameBytesError, naming the fault, for a stream
// that is longer, shorter or not a whole GZip stream; windows before the fault have then
// been handed out.
template <typename Filled>
void InflateExactly(const std::vector<std::uint8_t>& bytes, std::size_t expectedLength,
                    std::uint8_t* window, std::size_t windowLength, Filled&& filled) {
    if (bytes.size() > std::numeric_limits<uInt>::max()) {
        throw VoxelFrameBytesError("frame bytes are too long");
    }
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        throw VoxelFrameBytesError("cannot start the decompressor");
    }
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    // One byte more than expected tells a longer stream from an exact one.
    std::uint8_t spare = 0;
    std::size_t handedOut = 0, current = 0;
    auto nextWindow = [&] {
        current = std::min(windowLength, expectedLength - handedOut);
        stream.next_out = current == 0 ? &spare : window;
        stream.avail_out = current == 0 ? 1 : static_cast<uInt>(current);
    };
    nextWindow();
    int result = Z_OK;
    while (true) {
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK || stream.avail_out != 0) {
            break;  // the end, a fault, or the input ends before the stream does
        }
        if (current == 0) {
            break;  // the spare byte is filled: too long
        }
        filled(window, current);
        handedOut += current;
        nextWindow();
    }
    if (result == Z_STREAM_END && current != 0 && stream.avail_out == 0) {
        filled(window, current);
    }
    const uLong produced = stream.total_out;
    inflateEnd(&stream);
    if (produced > expectedLength) {
        throw VoxelFrameBytesError("frame bytes hold more than " +
                                   std::to_string(expectedLength / Voxel::byteCount) +
                                   " voxel records");
    }
    if (result != Z_STREAM_END) {
        throw VoxelFrameBytesError(bytes.empty() ? "frame bytes are empty"
                                                 : "frame bytes are not a whole GZip stream");
    }
    if (produced != expectedLength) {
        throw VoxelFrameBytesError("frame bytes hold " + std::to_string(produced / 6) +
                                   " voxel records where the frame needs " +
                                   std::to_string(expectedLength / Voxel::byteCount));
    }
}

}  // namespace

std::size_t VoxelFrameBytes::RecordBytesFor(int xSize, int ySize, int zSize) {
    if (xSize < 0 || ySize < 0 || zSize < 0) {
        throw VoxelFrameBytesError("frame sizes are negative");
    }
    std::size_t bytes = Voxel::byteCount;
    for (int size : {xSize, ySize, zSize}) {
        if (size != 0 && bytes > maxRecordBytes / static_cast<std::size_t>(size)) {
            throw VoxelFrameBytesError("frame of " + std::to_string(xSize) + " x " +
                                       std::to_string(ySize) + " x " + std::to_string(zSize) +
                                       " voxels is larger than the frame limit");
        }
        bytes *= static_cast<std::size_t>(size);
    }
    return bytes;
}

std::vector<std::uint8_t> VoxelFrameBytes::Serialise(const std::vector<Voxel>& voxels, int xSize,
                                                     int ySize, int zSize) {
    const std::size_t length = RecordBytesFor(xSize, ySize, zSize);
    if (voxels.size() * Voxel::byteCount != length) {
        throw VoxelFrameBytesError("the voxel array does not match the frame's sizes");
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw VoxelFrameBytesError("cannot start the compressor");
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(length)));
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // The records go to the compressor a few columns at a time from a small buffer that
    // stays in cache, instead of a second full-size copy of the frame; the compressed
    // bytes do not depend on how the input is split.
    const std::size_t column = static_cast<std::size_t>(zSize) * Voxel::byteCount;
    const std::size_t columnsPerBatch = ColumnsPerBatch(column);
    std::vector<std::uint8_t> batch(std::min(length, columnsPerBatch * column));
    const std::size_t plane = static_cast<std::size_t>(xSize) * ySize;
    const std::size_t columns = length == 0 ? 0 : plane;
    int result = Z_OK;
    std::size_t next = 0;  // columns in record order: x outermost, then y
    do {
        std::uint8_t* write = batch.data();
        for (std::size_t end = std::min(columns, next + columnsPerBatch); next < end; ++next) {
            const std::size_t x = next / ySize, y = next % ySize;
            const Voxel* in = voxels.data() + x + static_cast<std::size_t>(xSize) * y;
            for (int z = 0; z < zSize; ++z, in += plane) {
                in->ToBytes(write);
                write += Voxel::byteCount;
            }
        }
        stream.next_in = batch.data();
        stream.avail_in = static_cast<uInt>(write - batch.data());
        result = deflate(&stream, next == columns ? Z_FINISH : Z_NO_FLUSH);
    } while (result == Z_OK && next < columns);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw VoxelFrameBytesError("cannot compress the frame");
    }
    return out;
}

std::vector<Voxel> VoxelFrameBytes::Deserialise(const std::vector<std::uint8_t>& bytes, int xSize,
                                                int ySize, int zSize) {
    const std::size_t length = RecordBytesFor(xSize, ySize, zSize);
    std::vector<Voxel> voxels(length / Voxel::byteCount);
    // Inflated a few x slabs (all records of one x) at a time into a buffer that stays in
    // cache, instead of into a second full-size copy of the frame; each slab's records go
    // out along x, so that the writes run through memory in order.
    const std::size_t slab = static_cast<std::size_t>(ySize) * zSize * Voxel::byteCount;
    const std::size_t slabsPerBatch =
        slab == 0 ? 1 : std::max<std::size_t>(1, kInflateBatch / slab);
    std::vector<std::uint8_t> batch(std::min(length, slabsPerBatch * slab));
    const std::size_t plane = static_cast<std::size_t>(xSize) * ySize;
    std::size_t firstX = 0;
    InflateExactly(
        bytes, length, batch.data(), batch.size(), [&](const std::uint8_t* in, std::size_t filled) {
            const std::size_t slabs = filled / slab;
            for (int z = 0; z < zSize; ++z) {
                for (int y = 0; y < ySize; ++y) {
                    Voxel* at =
                        voxels.data() + firstX + static_cast<std::size_t>(xSize) * y + plane * z;
                    const std::uint8_t* from =
                        in + (static_cast<std::size_t>(y) * zSize + z) * Voxel::byteCount;
                    for (std::size_t x = 0; x < slabs; ++x, from += slab) {
                        std::memcpy(static_cast<void*>(at + x), from, Voxel::byteCount);
                    }
                }
            }
            firstX += slabs;
        });
    return voxels;
}

std::vector<std::uint8_t> VoxelFrameBytes::Gzip(const std::uint8_t* data, std::size_t length) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw VoxelFrameBytesError("cannot start the compressor");
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(length)));
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw VoxelFrameBytesError("cannot compress the frame");
    }
    return out;
}

std::vector<std::uint8_t> VoxelFrameBytes::Gunzip(const std::vector<std::uint8_t>& bytes,
                                                  std::size_t expectedLength) {
    std::vector<std::uint8_t> out(expectedLength);
    InflateExactly(bytes, expectedLength, out.data(), out.size(),
                   [](const std::uint8_t*, std::size_t) {});
    return out;
}

}  // namespace blockbox
