/*
 * Keeps one alias table for the whole program, which all methods reach through Aliases.
 */
#include "game/foundation/SpriteAliasMap.h"

#include <stdexcept>

namespace blockbox {

std::map<std::string, std::string>& SpriteAliasMap::Aliases() {
    // Built on the first call, so aliases can be added even while other static objects are being
    // initialised.
    static std::map<std::string, std::string> aliases;
    return aliases;
}

void SpriteAliasMap::AddAlias(const std::string& alias, const std::string& sheetName) {
    // emplace leaves an existing entry untouched and reports false.
    if (!Aliases().emplace(alias, sheetName).second) {
        throw std::invalid_argument("SpriteAliasMap: the alias \"" + alias + "\" is already taken");
    }
}

std::string SpriteAliasMap::Resolve(const std::string& alias) {
    auto found = Aliases().find(alias);
    return found == Aliases().end() ? std::string() : found->second;
}

void SpriteAliasMap::Clear() {
    Aliases().clear();
}

}  // namespace blockbox
