#pragma once
// Checks of what comes from the web service before the game uses it: addresses must be
// the service's own (an http or https address under the configured base), counts plain
// decimal integers, and a level text valid level JSON whose pieces have known kinds and
// finite numbers, at most SharingNames::maxDownloadedPieces of them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelRecord.h"

namespace blockbox {

class DownloadedLevel {
public:
    DownloadedLevel() = delete;

    // The record of a level text; nothing (logged with the reason) when it is not safe.
    static std::optional<LevelRecord> Read(std::string_view text);
    // A count reply: a decimal integer from 0, nothing else.
    static std::optional<int> ReadCount(std::string_view text);
    // The address is under `base` and an http or https address.
    static bool IsServiceAddress(const std::string& address, const std::string& base);
    // Fields split at every `separator`.
    static std::vector<std::string> Fields(std::string_view text, char separator);
};

}  // namespace blockbox
