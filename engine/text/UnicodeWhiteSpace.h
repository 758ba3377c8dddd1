#pragma once
// White space as .NET's Char.IsWhiteSpace sees it (what the game's text handling assumes).
#include <string_view>

namespace engine {

// U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000.
constexpr bool IsUnicodeWhiteSpace(char32_t c) {
    if (c < 0x80) {
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    }
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The UTF-8 text without Unicode white space at either end.
std::string_view TrimUnicodeWhiteSpace(std::string_view utf8);

}  // namespace engine
