#pragma once
// UTF-16 views of UTF-8 strings, for the places that count or escape UTF-16 code units
// (string lengths as the game's data formats store them, JSON \u escapes).
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Number of UTF-16 code units of the text (2 for each code point past U+FFFF; invalid
// UTF-8 counts as U+FFFD).
size_t Utf16Length(std::string_view utf8);
std::u16string ToUtf16(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view utf16);
// Code units [start, start + length) of the text's UTF-16 form, clamped to its end; a
// surrogate pair cut in half becomes U+FFFD.
std::string Utf16Substring(std::string_view utf8, size_t start,
                           size_t length = std::u16string::npos);

// The text as the inside of a JSON string: quote, backslash and control characters
// escaped (\n, \t, ... or \u00XX); with asciiOnly every other non-ASCII character is
// written as \uXXXX UTF-16 units (a surrogate pair past U+FFFF). Hex digits lowercase.
std::string EscapeJsonString(std::string_view utf8, bool asciiOnly = true);
// Reverses EscapeJsonString (any JSON escapes). Returns false on a bad escape; a lone
// surrogate escape becomes U+FFFD.
bool UnescapeJsonString(std::string_view escaped, std::string& out);

}  // namespace engine
