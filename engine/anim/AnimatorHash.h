#pragma once
// The 32-bit name hash of animator states and parameters: the CRC-32 (the one of zlib and
// PNG: reflected polynomial 0xEDB88320, initial value and final xor 0xFFFFFFFF) of the
// name's UTF-8 bytes, read as a signed int. Stable across runs, builds and platforms, and
// usable at compile time: `constexpr int kWalk = Animator::StringToHash("Walk");`.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

namespace detail {
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}
inline constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();
}  // namespace detail

constexpr int AnimatorNameHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name) {
        crc = detail::kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// The only layer's name; a state's full path is "Base Layer.<state name>".
inline constexpr std::string_view kBaseLayerName = "Base Layer";

}  // namespace engine
