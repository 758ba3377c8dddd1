#include "game/voxel/engine/VoxelFrameBytes.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace blockbox {
namespace {

// zlib's window bits plus 16: a GZip header and trailer instead of zlib's.
constexpr int kGzipWindowBits = 15 + 16;
// Record bytes handed to the compressor per call.
constexpr std::size_t kBatch = 16 * 1024;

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
    const std::size_t columnsPerBatch = column == 0 ? 1 : std::max<std::size_t>(1, kBatch / column);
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
    std::size_t length = RecordBytesFor(xSize, ySize, zSize);
    std::vector<std::uint8_t> records = Gunzip(bytes, length);
    std::vector<Voxel> voxels(length / Voxel::byteCount);
    const std::uint8_t* in = records.data();
    const std::size_t plane = static_cast<std::size_t>(xSize) * ySize;
    for (int x = 0; x < xSize; ++x) {
        for (int y = 0; y < ySize; ++y) {
            Voxel* column = voxels.data() + x + static_cast<std::size_t>(xSize) * y;
            for (int z = 0; z < zSize; ++z) {
                Voxel& voxel = column[plane * z];
                voxel.State = in[0];
                voxel.Value = in[1];
                voxel.Color = engine::Color32(in[2], in[3], in[4], in[5]);
                in += Voxel::byteCount;
            }
        }
    }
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
    if (bytes.size() > std::numeric_limits<uInt>::max()) {
        throw VoxelFrameBytesError("frame bytes are too long");
    }
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        throw VoxelFrameBytesError("cannot start the decompressor");
    }
    std::vector<std::uint8_t> out(expectedLength);
    // One byte more than expected tells a longer stream from an exact one.
    std::uint8_t spare = 0;
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.avail_out == 0) {
            if (stream.next_out == &spare + 1) {
                break;  // the spare byte is filled: too long
            }
            stream.next_out = &spare;
            stream.avail_out = 1;
        }
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_BUF_ERROR && stream.avail_in == 0) {
            break;  // the input ends before the stream does
        }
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
    return out;
}

}  // namespace blockbox
