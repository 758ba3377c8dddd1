/*
 * Keeps loaded sprite sheets in one static map shared by the methods here. GetSheet answers from
 * that map, or checks that both resources exist and passes the work to LoadSheet. LoadSheet logs a
 * standard exception instead of passing it on, so GetSheet's callers get null.
 */
#include "game/foundation/SheetRegistry.h"

#include <map>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/foundation/FoundationMediaNames.h"

namespace blockbox {

using namespace engine;

namespace {

std::map<std::string, SheetPtr>& Sheets() {
    static std::map<std::string, SheetPtr> sheets;
    return sheets;
}

std::string DataPath(const std::string& name) {
    return name + FoundationMediaNames::sheetDataSuffix;
}

}  // namespace

SheetPtr SheetRegistry::GetSheet(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    if (auto found = Sheets().find(name); found != Sheets().end()) {
        return found->second;
    }
    // Checked first so that an absent sheet stays silent; LoadSheet would log two errors for it.
    if (!Resources::Load<Object>(DataPath(name)) || !Resources::Load<Object>(name)) {
        return nullptr;
    }
    LoadSheet(name);
    // LoadSheet returns nothing, so a second lookup tells success from failure.
    auto loaded = Sheets().find(name);
    return loaded == Sheets().end() ? nullptr : loaded->second;
}

void SheetRegistry::LoadSheet(const std::string& name) {
    if (Sheets().count(name) != 0) {
        return;
    }
    try {
        Ref<TextAsset> data = Resources::Load<TextAsset>(DataPath(name));
        if (!data) {
            throw std::runtime_error("no frame data text at '" + DataPath(name) + "'");
        }
        Ref<Texture> atlas = Resources::Load<Texture>(name);
        if (!atlas) {
            throw std::runtime_error("no atlas texture at '" + name + "'");
        }
        // The right side of the assignment is evaluated first, so a throwing Sheet constructor
        // leaves no null entry in the map.
        Sheets()[name] = std::make_shared<Sheet>(data->text(), atlas, name);
    } catch (const std::exception& error) {
        Debug::LogError("SheetRegistry: cannot load the sprite sheet " + name);
        Debug::LogError(error.what());
    }
}

void SheetRegistry::Clear() {
    Sheets().clear();
}

}  // namespace blockbox
