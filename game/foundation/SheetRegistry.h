#pragma once
// The run's sprite sheets by name: each is loaded on its first request from two engine
// resources, the atlas texture N and the frame data text N + sheetDataSuffix, and kept
// until the program ends.
#include <memory>
#include <string>

#include "game/foundation/Sheet.h"

namespace blockbox {

using SheetPtr = std::shared_ptr<Sheet>;

class SheetRegistry {
public:
    SheetRegistry() = delete;

    // The sheet, loaded on first use; null (silently) for an empty name or a name without
    // both resources, and null (with LoadSheet's errors) when the data is broken. A
    // failed name is tried again on the next call.
    static SheetPtr GetSheet(const std::string& name);
    // Loads and registers the sheet unless it is registered; a failure logs two errors
    // (which sheet, and why) and registers nothing.
    static void LoadSheet(const std::string& name);
    // Forgets every sheet (tests).
    static void Clear();
};

}  // namespace blockbox
