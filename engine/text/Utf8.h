#pragma once
// UTF-8 decoding and encoding. Invalid input never fails: each maximal invalid
// subsequence (a stray continuation byte, a truncated sequence, an over-long form, an
// encoded surrogate, a value past U+10FFFF) decodes as one U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The code point starting at text[position]; advances position past it.
// Precondition: position < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& position);
std::u32string Utf8ToUtf32(std::string_view text);
// Appends the UTF-8 form of codePoint; surrogates and values past U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string Utf32ToUtf8(std::u32string_view codePoints);
bool IsValidUtf8(std::string_view text);
// The text with every invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);
size_t CodePointCount(std::string_view text);

}  // namespace engine
