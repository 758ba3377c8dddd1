/*
 * Turns text, bytes and dates into the forms a mail message allows; the functions keep no state
 * between calls. Body text is cut at its line breaks and each line is escaped by itself, with soft
 * breaks where it grows too long. Header text and file names stay readable when they are printable
 * ASCII, and otherwise become Base64 words cut between characters, so each word decodes alone.
 * Binary data becomes Base64 in lines of fixed length.
 */
#include "engine/kits/MimeEncoding.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/text/Base64.h"

namespace engine {
namespace {

constexpr const char* kHex = "0123456789ABCDEF";

// Gives '=' and two upper-case hex digits, high half first: '=' itself (0x3D) becomes "=3D". The
// unsigned parameter keeps both table indexes within 0 to 15.
std::string Escaped(unsigned char c) {
    return std::string{'=', kHex[c >> 4], kHex[c & 15]};
}

// Length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xf0 && lead < 0xf8) {
        return 4;
    }
    if (lead >= 0xe0) {
        return lead < 0xf0 ? 3 : 1;
    }
    if (lead >= 0xc0) {
        return 2;
    }
    return 1;
}

// Appends one line without its hard break. `column` counts what stands on the current output line,
// and a token moves to the next line whole, so a soft break never cuts an "=XX" escape.
void AppendQuotedLine(std::string_view line, std::string& out) {
    size_t column = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        bool last = i + 1 == line.size();
        // A space or tab stays as it is except at the end of the line, where mail transport may
        // strip it: "a " becomes "a=20".
        bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
        std::string token = literal ? std::string(1, static_cast<char>(c)) : Escaped(c);
        // Room for the soft break's '=' within 76 columns.
        if (column + token.size() > MimeEncoding::kLineLength - 1) {
            out += "=\r\n";
            column = 0;
        }
        out += token;
        column += token.size();
    }
}

}  // namespace

bool MimeEncoding::IsPlainAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

std::string MimeEncoding::QuotedPrintable(std::string_view text) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        AppendQuotedLine(line, out);
        if (end == std::string_view::npos) {
            break;
        }
        out += "\r\n";
        // "\r\n", "\n" and a lone "\r" are each one break.
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

std::string MimeEncoding::HeaderText(std::string_view text, size_t column) {
    // Line breaks and control characters fail the ASCII test and end up inside Base64, where they
    // cannot start a new header. "=?" is encoded too, since a reader could take it for an encoded
    // word.
    if (IsPlainAscii(text) && text.find("=?") == std::string_view::npos) {
        return std::string(text);
    }
    const std::string prefix = "=?UTF-8?B?";
    const std::string suffix = "?=";
    // Bytes whose Base64 fits in a line that already holds `used` columns.
    auto bytesFitting = [&](size_t used) -> size_t {
        // With 9 columns used, 76 - 9 - 12 leaves 55, room for 13 groups of 4 characters, so 39
        // bytes. The result is at least one group of 3 bytes, even with no room left.
        size_t room = kLineLength > used + prefix.size() + suffix.size()
                          ? kLineLength - used - prefix.size() - suffix.size()
                          : 0;
        return std::max<size_t>(room / 4 * 3, 3);
    };
    std::string out;
    size_t start = 0;
    size_t limit = bytesFitting(column);
    while (start < text.size()) {
        // A character is never split between two words.
        size_t end = start;
        while (end < text.size()) {
            size_t length = SequenceLength(static_cast<unsigned char>(text[end]));
            if (end + length - start > limit) {
                break;
            }
            // A cut-off sequence at the end of the text can push `end` past its size; substr()
            // then takes what is there and the outer loop ends.
            end += length;
        }
        // A 4-byte character exceeds a limit of 3. It is taken whole anyway, or the loop would
        // never advance.
        if (end == start) {
            end = std::min(text.size(),
                           start + SequenceLength(static_cast<unsigned char>(text[start])));
        }
        if (!out.empty()) {
            out += "\r\n ";
        }
        out += prefix + Base64::Encode(text.substr(start, end - start)) + suffix;
        start = end;
        limit = bytesFitting(1);  // continuation lines start with one space
    }
    return out;
}

std::string MimeEncoding::Base64Lines(std::span<const uint8_t> bytes) {
    std::string encoded = Base64::Encode(bytes);
    std::string out;
    out.reserve(encoded.size() + encoded.size() / kLineLength * 2 + 2);
    for (size_t i = 0; i < encoded.size(); i += kLineLength) {
        // append() stops at the end of `encoded`, so the last line may be shorter. 76 is a
        // multiple of 4, so no Base64 group is split.
        out.append(encoded, i, kLineLength);
        out += "\r\n";
    }
    return out;
}

std::string MimeEncoding::FileNameParameter(const std::string& parameter,
                                            std::string_view fileName) {
    if (IsPlainAscii(fileName)) {
        std::string quoted;
        for (char c : fileName) {
            // Unescaped, a quote would end the quoted string and a backslash would swallow the
            // next character.
            if (c == '"' || c == '\\') {
                quoted += '\\';
            }
            quoted += c;
        }
        return parameter + "=\"" + quoted + "\"";
    }
    std::string percent;
    for (unsigned char c : fileName) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '-' || c == '_';
        if (plain) {
            percent += static_cast<char>(c);
        } else {
            percent += '%';
            percent += kHex[c >> 4];
            percent += kHex[c & 15];
        }
    }
    // Old readers take the encoded word, new ones the RFC 2231 value.
    return parameter + "=\"" + HeaderText(fileName, parameter.size() + 2) + "\";\r\n " + parameter +
           "*=UTF-8''" + percent;
}

std::string MimeEncoding::Date(int64_t unixSeconds) {
    // Indexed by tm_wday (0 is Sunday) and tm_mon (0 is January). Fixed English names keep the
    // locale out of the header.
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d +0000", days[utc.tm_wday],
                  utc.tm_mday, months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

}  // namespace engine
