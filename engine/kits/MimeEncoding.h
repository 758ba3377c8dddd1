#pragma once
// The encodings a mail message needs (RFC 2045, 2047, 2231), with CRLF line ends.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class MimeEncoding {
public:
    static constexpr size_t kLineLength = 76;

    // Quoted-printable text with CRLF hard breaks and lines of at most 76 characters.
    static std::string QuotedPrintable(std::string_view text);
    // The text itself when it is plain printable ASCII, else RFC 2047 "=?UTF-8?B?...?="
    // words joined by folding white space, each line within 76 columns; `column` is
    // where the text starts ("Subject: " is 9).
    static std::string HeaderText(std::string_view text, size_t column = 0);
    // Base64 in lines of 76 characters, each ending in CRLF.
    static std::string Base64Lines(std::span<const uint8_t> bytes);
    // `name="report.mp4"`, or with non-ASCII text both an RFC 2047 value and the RFC 2231
    // `name*=UTF-8''...` form: for Content-Type (name) and Content-Disposition (filename).
    static std::string FileNameParameter(const std::string& parameter, std::string_view fileName);
    // "Tue, 05 Mar 2024 09:04:00 +0000" for `unixSeconds`.
    static std::string Date(int64_t unixSeconds);
    static bool IsPlainAscii(std::string_view text);
};

}  // namespace engine
