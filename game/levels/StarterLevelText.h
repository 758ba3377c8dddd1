#pragma once
// The line-based level text of the starter levels and the template worlds: four header
// lines, then one piece line per piece. Lines are split at LevelNames::pieceFieldSeparator.
//   line 1, field 1 from character 7: marker height
//   line 2, field 2 from character 5: controller value
//   line 3, field 1 from character 5: camera size
//   line 4, field 1 from character 7: info value (int)
// Blank lines after the header (a trailing newline, say) are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelRecord.h"

namespace blockbox {

class StarterLevelText {
public:
    StarterLevelText() = delete;

    // The header numbers into the record's scalars (line 4 only `withInfo`). Throws
    // LevelDataError for a missing line, field or number.
    static void ReadHeader(std::string_view text, LevelRecord& record, bool withInfo = true);
    // Header and pieces. Throws LevelDataError naming the line.
    static LevelRecord Read(std::string_view text);
    // The record as level text, each piece named by its kind.
    static std::string Write(const LevelRecord& record);
    // The text's lines (CR before LF dropped).
    static std::vector<std::string_view> Lines(std::string_view text);
};

}  // namespace blockbox
