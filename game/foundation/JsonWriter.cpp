/*
 * Turns a value tree into text by recursion, appending to one shared buffer. SerializeValue picks
 * the writer for the held type, and WriteArray and WriteObject call it again for their children,
 * so nesting depth becomes call-stack depth. Strings are copied in plain runs, with the characters
 * between the runs escaped one at a time. Successive SerializeValue calls append with no
 * separator, so Take must come between texts that should stay apart.
 */
#include "game/foundation/JsonWriter.h"

#include <cmath>
#include <type_traits>

#include "engine/text/NumberText.h"
#include "engine/text/Utf8.h"
#include "game/foundation/JsonEscapedByte.h"

namespace blockbox {
namespace {

// Printable ASCII other than the quote and the backslash goes out as it is.
constexpr bool IsPlain(unsigned char c) {
    return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\';
}

constexpr char kHexDigits[] = "0123456789abcdef";

// Whether the bytes are U+FFFD itself, written in the text, rather than broken UTF-8.
bool IsEncodedReplacement(const char* at, std::size_t length) {
    // The decoder's U+FFFD can stand for broken input or for a genuine U+FFFD, whose encoding is
    // EF BF BD; only the source bytes tell the two apart.
    return length == 3 && static_cast<unsigned char>(at[0]) == 0xEF &&
           static_cast<unsigned char>(at[1]) == 0xBF && static_cast<unsigned char>(at[2]) == 0xBD;
}

}  // namespace

JsonWriter::JsonWriter() {
    out_.reserve(256);
}

std::string JsonWriter::Take() {
    std::string text = std::move(out_);
    // A moved-from string holds unspecified contents, so this clear is what guarantees that the
    // next text starts empty.
    out_.clear();
    return text;
}

void JsonWriter::SerializeValue(const JsonValue& value) {
    value.Visit([this](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            out_ += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
            out_ += held ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            WriteInteger(held);
        } else if constexpr (std::is_same_v<T, double>) {
            WriteDouble(held);
        } else if constexpr (std::is_same_v<T, std::string>) {
            WriteString(held);
        } else if constexpr (std::is_same_v<T, JsonArray>) {
            WriteArray(held);
        } else {
            WriteObject(held);
        }
    });
}

void JsonWriter::WriteArray(const JsonArray& array) {
    out_.push_back('[');
    bool first = true;
    for (const JsonValue& element : array) {
        // The comma goes before each element but the first, so an empty array is [] and no comma
        // trails.
        if (!first) {
            out_.push_back(',');
        }
        first = false;
        SerializeValue(element);
    }
    out_.push_back(']');
}

void JsonWriter::WriteObject(const JsonObject& object) {
    out_.push_back('{');
    bool first = true;
    for (const JsonMember& member : object) {
        if (!first) {
            out_.push_back(',');
        }
        first = false;
        WriteString(member.key);
        out_.push_back(':');
        SerializeValue(member.value);
    }
    out_.push_back('}');
}

void JsonWriter::WriteString(std::string_view text) {
    out_.push_back('"');
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        const char* run = at;
        while (at < end && IsPlain(static_cast<unsigned char>(*at))) {
            ++at;
        }
        // The run is empty when two escaped characters adjoin. A run that reaches the end finishes
        // the string before the next byte would be read.
        out_.append(run, at);
        if (at == end) {
            break;
        }
        auto c = static_cast<unsigned char>(*at);
        switch (c) {
            case '"':
                out_ += "\\\"";
                ++at;
                continue;
            case '\\':
                out_ += "\\\\";
                ++at;
                continue;
            case '\b':
                out_ += "\\b";
                ++at;
                continue;
            case '\f':
                out_ += "\\f";
                ++at;
                continue;
            case '\n':
                out_ += "\\n";
                ++at;
                continue;
            case '\r':
                out_ += "\\r";
                ++at;
                continue;
            case '\t':
                out_ += "\\t";
                ++at;
                continue;
            default:
                break;
        }
        if (c < 0x80) {
            WriteUnitEscape(c);  // other control characters and DEL
            ++at;
            continue;
        }
        // Every other character as its UTF-16 code units.
        std::size_t length = 0;
        // The call also reports in length how many bytes it took. The loop advances by that
        // amount, so it relies on a length of at least 1 to end.
        char32_t codePoint = engine::DecodeUtf8(std::string_view(at, end - at), length);
        if (codePoint == engine::kReplacementCharacter && !IsEncodedReplacement(at, length)) {
            // Broken UTF-8: each byte as its own lone low surrogate, which JsonParser reads
            // back as that byte, so two names that differ only there stay two names.
            for (std::size_t i = 0; i < length; ++i) {
                WriteUnitEscape(kEscapedByteBase + static_cast<unsigned char>(at[i]));
            }
            at += length;
            continue;
        }
        at += length;
        if (codePoint >= 0x10000) {
            char32_t offset = codePoint - 0x10000;
            WriteUnitEscape(0xD800 + static_cast<unsigned>(offset >> 10));
            WriteUnitEscape(0xDC00 + static_cast<unsigned>(offset & 0x3FF));
        } else {
            WriteUnitEscape(static_cast<unsigned>(codePoint));
        }
    }
    out_.push_back('"');
}

void JsonWriter::WriteUnitEscape(unsigned unit) {
    char escape[6] = {'\\',
                      'u',
                      kHexDigits[(unit >> 12) & 0xF],
                      kHexDigits[(unit >> 8) & 0xF],
                      kHexDigits[(unit >> 4) & 0xF],
                      kHexDigits[unit & 0xF]};
    out_.append(escape, sizeof(escape));
}

void JsonWriter::WriteInteger(std::int64_t value) {
    out_ += engine::NumberText::Format(value);
}

void JsonWriter::WriteDouble(double value) {
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    std::string text = engine::NumberText::FormatRoundTrip(value);
    if (text.find('.') == std::string::npos) {
        // "2" -> "2.0", "-0" -> "-0.0", "1E-05" -> "1.0E-05".
        std::size_t exponent = text.find('E');
        // Inserting before the exponent keeps the number well formed; text that already has a
        // point, such as 1.5E-05, is left alone.
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    }
    out_ += text;
}

}  // namespace blockbox
