/*
 * Converts text between UTF-8 and UTF-16 and writes and reads JSON string escapes. The UTF-8 side
 * rests on DecodeUtf8, which moves a byte position forward, and AppendUtf8, which replaces lone
 * surrogates; the surrogate pair arithmetic is done here. Utf16Substring goes through a whole
 * UTF-16 copy and back, so its indices count code units, not bytes. No state is kept between
 * calls.
 */
#include "engine/text/Utf16.h"

#include "engine/text/HexDigit.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUnitEscape(std::string& out, unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    out.push_back(kHex[(unit >> 12) & 0xF]);
    out.push_back(kHex[(unit >> 8) & 0xF]);
    out.push_back(kHex[(unit >> 4) & 0xF]);
    out.push_back(kHex[unit & 0xF]);
}

// Reads four hex digits at text[position]; -1 when they are not there.
long ReadUnit(std::string_view text, size_t position) {
    // Checked before the loop, so an escape cut short by the end of the text fails instead of
    // reading past it.
    if (position + 4 > text.size()) {
        return -1;
    }
    long unit = 0;
    for (size_t i = 0; i < 4; ++i) {
        int digit = HexDigitValue(text[position + i]);
        if (digit < 0) {
            return -1;
        }
        unit = unit * 16 + digit;
    }
    return unit;
}

}  // namespace

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    size_t position = 0;
    while (position < utf8.size()) {
        // Only code points past U+FFFF need a surrogate pair: "a" followed by U+1F600 is five
        // bytes but three units.
        units += DecodeUtf8(utf8, position) > 0xFFFF ? 2 : 1;
    }
    return units;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string result;
    // The byte count is an upper bound on the units: one to three bytes give one unit, four bytes
    // give two, and a bad sequence of at least one byte gives one.
    result.reserve(utf8.size());
    size_t position = 0;
    while (position < utf8.size()) {
        char32_t c = DecodeUtf8(utf8, position);
        if (c > 0xFFFF) {
            // The 20 bits left after the subtraction are split ten and ten. U+1F600 leaves 0xF600,
            // whose upper bits 0x3D give 0xD83D and lower bits 0x200 give 0xDE00.
            c -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(c));
        }
    }
    return result;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string result;
    result.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            // The increment consumes the low half too, so the loop does not see it again as a lone
            // surrogate.
            char32_t low = utf16[++i];
            AppendUtf8(result, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            // A lone surrogate appends U+FFFD.
            AppendUtf8(result, unit);
        }
    }
    return result;
}

std::string Utf16Substring(std::string_view utf8, size_t start, size_t length) {
    std::u16string units = ToUtf16(utf8);
    // A start past the end must be caught here, because substr throws for it; a length that is too
    // long, npos included, is simply clamped.
    if (start >= units.size()) {
        return {};
    }
    return FromUtf16(std::u16string_view(units).substr(start, length));
}

std::string EscapeJsonString(std::string_view utf8, bool asciiOnly) {
    std::string out;
    out.reserve(utf8.size() + 8);
    size_t position = 0;
    while (position < utf8.size()) {
        size_t start = position;
        char32_t c = DecodeUtf8(utf8, position);
        switch (c) {
            case '"':
                out += "\\\"";
                // Inside this switch, continue goes on with the while loop and so skips the
                // general handling below; only the default case reaches it.
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        if (c < 0x20 || c == 0x7F) {
            AppendUnitEscape(out, static_cast<unsigned>(c));
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (!asciiOnly) {
            // A real U+FFFD and a bad byte sequence look the same here, and both come out as the
            // three bytes of U+FFFD.
            if (c == kReplacementCharacter) {
                AppendUtf8(out, c);  // bad input bytes are not copied through
            } else {
                out.append(utf8.substr(start, position - start));
            }
        } else if (c > 0xFFFF) {
            char32_t offset = c - 0x10000;
            AppendUnitEscape(out, 0xD800 + (offset >> 10));
            AppendUnitEscape(out, 0xDC00 + (offset & 0x3FF));
        } else {
            AppendUnitEscape(out, static_cast<unsigned>(c));
        }
    }
    return out;
}

bool UnescapeJsonString(std::string_view escaped, std::string& out) {
    // The output is cleared first, so the input must not be a view of it. After a failure it holds
    // what was decoded before the bad escape.
    out.clear();
    out.reserve(escaped.size());
    for (size_t i = 0; i < escaped.size(); ++i) {
        char c = escaped[i];
        if (c != '\\') {
            // Copying byte by byte keeps UTF-8 whole, since no byte of a multi-byte sequence
            // equals a backslash.
            out.push_back(c);
            continue;
        }
        if (++i >= escaped.size()) {
            return false;
        }
        switch (escaped[i]) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                long unit = ReadUnit(escaped, i + 1);
                if (unit < 0) {
                    return false;
                }
                // Leaves i on the last hex digit; the loop's own increment then steps past it.
                i += 4;
                char32_t codePoint = static_cast<char32_t>(unit);
                // With i on the last digit, a second escape has its backslash at i + 1, its 'u' at
                // i + 2 and its digits from i + 3.
                if (IsHighSurrogate(codePoint) && i + 2 < escaped.size() &&
                    escaped[i + 1] == '\\' && escaped[i + 2] == 'u') {
                    long low = ReadUnit(escaped, i + 3);
                    if (low >= 0 && IsLowSurrogate(static_cast<char32_t>(low))) {
                        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    }
                }
                AppendUtf8(out, codePoint);  // a lone surrogate appends U+FFFD
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

}  // namespace engine
