#pragma once
// Base64 with the standard alphabet and '=' padding. Decoding is strict: any character
// outside the alphabet (white space included), misplaced padding or a length that is
// not a multiple of 4 makes it fail, without throwing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // Replaces `out` with the decoded bytes; on false `out` is empty.
    static bool Decode(std::string_view text, std::vector<uint8_t>& out);
    // Number of bytes the text decodes to, or -1 when its length or padding is wrong.
    static long long DecodedLength(std::string_view text);
};

}  // namespace engine
