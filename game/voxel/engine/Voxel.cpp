/*
 * Decodes a voxel from a byte span, checking the length before any byte is read; extra bytes are
 * ignored.
 */
#include "game/voxel/engine/Voxel.h"

#include <stdexcept>

namespace blockbox {

Voxel::Voxel(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < static_cast<std::size_t>(byteCount)) {
        throw std::out_of_range("a voxel needs six bytes");
    }
    State = bytes[0];
    Value = bytes[1];
    Color = engine::Color32(bytes[2], bytes[3], bytes[4], bytes[5]);
}

}  // namespace blockbox
