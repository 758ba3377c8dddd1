#pragma once
// Short names for sprite sheets, filled by the game at start-up and kept for the run.
#include <map>
#include <string>

namespace blockbox {

class SpriteAliasMap {
public:
    SpriteAliasMap() = delete;

    // Adds the pair. Throws std::invalid_argument when `alias` is already taken; the first
    // pair stays.
    static void AddAlias(const std::string& alias, const std::string& sheetName);
    // The sheet stored for `alias`; empty when there is none.
    static std::string Resolve(const std::string& alias);
    // Forgets every alias (tests).
    static void Clear();

private:
    static std::map<std::string, std::string>& Aliases();
};

}  // namespace blockbox
