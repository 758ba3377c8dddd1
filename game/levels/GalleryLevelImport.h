#pragma once
// A level downloaded from the online gallery, checked before it becomes the gallery slot:
// it must read as level JSON and hold a sane number of pieces of board kinds with finite
// numbers. A text that fails any check changes no setting.
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/LevelRecord.h"

namespace blockbox {

class GalleryLevelImport {
public:
    GalleryLevelImport() = delete;

    static constexpr int maxPieces = 4096;
    // Positions, angles and vectors beyond this are no board a child built.
    static constexpr float maxMagnitude = 100000.0f;

    // Why the record cannot be imported; nothing when it can.
    static std::optional<std::string> Problem(const LevelRecord& record);
    // Reads, checks and writes the level into the gallery slot (every column, even for an
    // empty level) and marks it done, so no board tutorial opens. False (logged) when the
    // text is not an importable level.
    static bool Import(std::string_view text);
};

}  // namespace blockbox
