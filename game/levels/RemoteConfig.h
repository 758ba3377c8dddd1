#pragma once
// The remote configuration text: lines split at LevelNames::configLineSeparator, fields at
// LevelNames::configFieldSeparator. The first line whose field 0 is configServerKey and
// whose field 1 is an http or https address gives the server's base address; further
// fields are ignored. The online gallery and the banner list read the same format.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blockbox {

class RemoteConfig {
public:
    RemoteConfig() = delete;

    // The fields of each line, in order. A trailing carriage return and spaces around a
    // field are dropped, so texts written with CRLF line ends read the same.
    static std::vector<std::vector<std::string>> Split(std::string_view text);

    // The server address of the text, or nothing. A server line without a value, or with
    // a value that is not an http or https address, is skipped with a warning.
    static std::optional<std::string> FindServerAddress(std::string_view text);

    // "http://" or "https://" (any case) followed by a host, and no white space or control
    // characters anywhere.
    static bool IsWebAddress(std::string_view address);
};

}  // namespace blockbox
