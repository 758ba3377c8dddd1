/*
 * Finds the server's base address in a configuration text. Split cuts the text into trimmed
 * fields, and FindServerAddress walks the lines until one holds an address that IsWebAddress
 * accepts. An unusable server line is logged and the walk goes on, so a later line can still
 * supply the address. No state is kept between calls.
 */
#include "game/levels/RemoteConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "game/levels/LevelNames.h"

namespace blockbox {

namespace {

// Only the ends are trimmed; a blank inside a field stays, and IsWebAddress then rejects the
// address.
std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Empty parts are kept, so a text ending in the separator gives an empty last part.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test must come first, since std::equal would otherwise read past the end of a
    // short text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values other than EOF, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::vector<std::vector<std::string>> RemoteConfig::Split(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    for (std::string_view line : SplitAt(text, LevelNames::configLineSeparator)) {
        std::vector<std::string> fields;
        for (std::string_view field : SplitAt(line, LevelNames::configFieldSeparator)) {
            fields.emplace_back(Trim(field));
        }
        lines.push_back(std::move(fields));
    }
    return lines;
}

std::optional<std::string> RemoteConfig::FindServerAddress(std::string_view text) {
    int lineNumber = 0;
    for (const auto& fields : Split(text)) {
        // Counts every line from 1, skipped ones included, so a warning names the line's real
        // position.
        ++lineNumber;
        // The key must match exactly, including its case.
        if (fields.empty() || fields[0] != LevelNames::configServerKey) {
            continue;
        }
        if (fields.size() < 2 || fields[1].empty()) {
            engine::Debug::LogWarning("RemoteConfig: line " + std::to_string(lineNumber) +
                                      " names the server without an address; skipped");
            continue;
        }
        if (!IsWebAddress(fields[1])) {
            engine::Debug::LogWarning("RemoteConfig: line " + std::to_string(lineNumber) +
                                      " gives \"" + fields[1] +
                                      "\", which is not an http or https address; skipped");
            continue;
        }
        return fields[1];
    }
    return std::nullopt;
}

bool RemoteConfig::IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    // A host: something before the first '/', '?' or '#'.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    return clean && hostEnd != 0 && !rest.empty();
}

}  // namespace blockbox
