/*
 * Takes MIME text apart again so that tests can compare its content with what went in. ParseEntity
 * splits headers from body, Parameter gets the boundary out of a header value, and SplitMultipart
 * uses that boundary to cut a body into entities, parsing each with ParseEntity. The decoders then
 * turn bodies and header values back into text or bytes. It is lenient: absent pieces mostly give
 * empty results instead of errors.
 */
#pragma once
// Just enough of a MIME reader to check the messages the mail composer writes.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/text/Base64.h"

namespace kitstest {

// One message or one part of a multipart body. A header that occurs twice keeps its last value.
struct MimeEntity {
    std::map<std::string, std::string> headers;  // lower-case names, unfolded values
    std::string body;
};

inline std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Headers up to the first empty line, then the body. Requires CRLF line ends.
inline MimeEntity ParseEntity(const std::string& text) {
    MimeEntity entity;
    // Without an empty line the whole text counts as headers and the body stays empty.
    size_t end = text.find("\r\n\r\n");
    std::string head = text.substr(0, end);
    entity.body = end == std::string::npos ? "" : text.substr(end + 4);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= head.size()) {
        size_t next = head.find("\r\n", start);
        std::string line = head.substr(start, next == std::string::npos ? next : next - start);
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
            // Only the line break goes and the leading blank stays, so "a\r\n b" becomes "a b".
            lines.back() += line;  // unfold
        } else {
            lines.push_back(line);
        }
        if (next == std::string::npos) {
            break;
        }
        start = next + 2;
    }
    for (const std::string& line : lines) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        // "Subject: Hi" is stored as "subject" with the value "Hi"; a header with nothing after
        // the colon gets an empty value.
        size_t value = line.find_first_not_of(' ', colon + 1);
        entity.headers[Lower(line.substr(0, colon))] =
            value == std::string::npos ? "" : line.substr(value);
    }
    return entity;
}

// A parameter's value from a header such as `multipart/mixed; boundary="x"`.
inline std::string Parameter(const std::string& header, const std::string& name) {
    // The semicolon is part of the search so that "name" is not found inside "filename". The match
    // is case-sensitive, and an absent parameter gives "".
    size_t at = header.find("; " + name + "=");
    if (at == std::string::npos) {
        at = header.find(";" + name + "=");
        if (at == std::string::npos) {
            return "";
        }
        at += 1;
    } else {
        at += 2;
    }
    at += name.size() + 1;
    // A quoted value runs to the next quote, so it may contain semicolons; an unquoted one ends at
    // the first semicolon.
    if (header[at] == '"') {
        size_t close = header.find('"', at + 1);
        return header.substr(at + 1, close - at - 1);
    }
    size_t end = header.find(';', at);
    return header.substr(at, end == std::string::npos ? end : end - at);
}

// Returns the parts in order, without any text before the first delimiter. A part with no
// delimiter after it is left out.
inline std::vector<MimeEntity> SplitMultipart(const std::string& body,
                                              const std::string& boundary) {
    std::vector<MimeEntity> parts;
    std::string delimiter = "--" + boundary;
    size_t at = body.find(delimiter + "\r\n");
    while (at != std::string::npos) {
        size_t start = at + delimiter.size() + 2;
        // The CRLF before a delimiter belongs to the delimiter, so it is not counted as part of
        // the body.
        size_t next = body.find("\r\n" + delimiter, start);
        if (next == std::string::npos) {
            break;
        }
        parts.push_back(ParseEntity(body.substr(start, next - start)));
        // Two dashes after the delimiter mark the end of the list. Otherwise `at` moves past the
        // CRLF onto the delimiter, which opens the next part.
        at = body.compare(next + 2 + delimiter.size(), 2, "--") == 0 ? std::string::npos : next + 2;
    }
    return parts;
}

inline std::string DecodeQuotedPrintable(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The soft break is tested first, since its CRLF would otherwise be read as two hex
        // digits.
        if (text[i] == '=' && i + 2 < text.size() + 1 && text.compare(i, 3, "=\r\n") == 0) {
            i += 2;  // soft break
        } else if (text[i] == '=' && i + 2 < text.size()) {
            // "=C3" becomes the single byte 0xC3. Text that does not start with a hex digit makes
            // stoi throw.
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Joins the lines before decoding, because the groups of four characters need not end where a line
// does.
inline std::vector<uint8_t> DecodeBase64Lines(const std::string& text) {
    std::string joined;
    for (char c : text) {
        if (c != '\r' && c != '\n') {
            joined += c;
        }
    }
    std::vector<uint8_t> bytes;
    engine::Base64::Decode(joined, bytes);
    return bytes;
}

// "=?UTF-8?B?...?= =?UTF-8?B?...?=" -> text; other text is kept.
inline std::string DecodeHeaderText(const std::string& text) {
    std::string out;
    size_t at = 0;
    bool lastWasWord = false;
    while (at < text.size()) {
        size_t word = text.find("=?UTF-8?B?", at);
        std::string between = text.substr(at, word == std::string::npos ? word : word - at);
        bool onlySpace = between.find_first_not_of(" \t\r\n") == std::string::npos;
        // Blanks between two encoded words are only folding and are dropped, while those next to
        // ordinary text are kept. Every pass after the first starts right behind a word, so the
        // flag is never reset.
        if (!(lastWasWord && onlySpace && word != std::string::npos)) {
            out += between;
        }
        if (word == std::string::npos) {
            break;
        }
        // Base64 has no question mark, so the first "?=" after the 10-character prefix closes the
        // word.
        size_t close = text.find("?=", word + 10);
        std::vector<uint8_t> bytes;
        engine::Base64::Decode(text.substr(word + 10, close - word - 10), bytes);
        out.append(bytes.begin(), bytes.end());
        at = close + 2;
        lastWasWord = true;
    }
    return out;
}

}  // namespace kitstest
