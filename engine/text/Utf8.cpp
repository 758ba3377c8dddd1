/*
 * Decodes and encodes UTF-8 one code point at a time; the whole-string functions are loops around
 * DecodeUtf8 and AppendUtf8. DecodeUtf8 moves the position forward by at least one byte on every
 * path, which is what ends those loops on bad input. Errors show up only as U+FFFD, so a caller
 * that must tell an error from a real U+FFFD has to look at the bytes, as IsValidUtf8 does.
 */
#include "engine/text/Utf8.h"

namespace engine {

char32_t DecodeUtf8(std::string_view text, size_t& position) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(position);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    int length;
    char32_t codePoint;
    // The allowed range of the second byte rules out over-long forms, surrogates and
    // values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        // Stray continuation bytes, 0xC0, 0xC1 and leads above 0xF4 end up here and use up one
        // byte each.
        ++position;
        return kReplacementCharacter;
    }
    size_t next = position + 1;
    for (int i = 1; i < length; ++i, ++next) {
        if (next >= text.size()) {
            // The text ends inside the sequence, so all of its remaining bytes become a single
            // U+FFFD.
            position = next;
            return kReplacementCharacter;
        }
        unsigned char continuation = byte(next);
        // E2 82 41 gives one U+FFFD for the first two bytes and then "A". ED A0 80 gives three, as
        // A0 is refused after ED and then A0 and 80 are each read as strays.
        if (continuation < low || continuation > high) {
            // The bad byte starts the next sequence.
            position = next;
            return kReplacementCharacter;
        }
        // Only the second byte has a narrowed range; later ones may be anything from 0x80 to 0xBF.
        low = 0x80;
        high = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    position = next;
    return codePoint;
}

std::u32string Utf8ToUtf32(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        result.push_back(DecodeUtf8(text, position));
    }
    return result;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so the branches below see only encodable values.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        c = kReplacementCharacter;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf32ToUtf8(std::u32string_view codePoints) {
    std::string result;
    // A lower bound, as non-ASCII code points take two to four bytes.
    result.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        AppendUtf8(result, c);
    }
    return result;
}

bool IsValidUtf8(std::string_view text) {
    size_t position = 0;
    while (position < text.size()) {
        // Kept because decoding moves the position, and the check below needs the bytes the
        // character came from.
        size_t start = position;
        char32_t c = DecodeUtf8(text, position);
        // U+FFFD is valid only when the text really holds its three bytes.
        if (c == kReplacementCharacter &&
            text.substr(start, 3) != std::string_view("\xEF\xBF\xBD", 3)) {
            return false;
        }
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    return Utf32ToUtf8(Utf8ToUtf32(text));
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    size_t position = 0;
    while (position < text.size()) {
        DecodeUtf8(text, position);
        ++count;
    }
    return count;
}

}  // namespace engine
