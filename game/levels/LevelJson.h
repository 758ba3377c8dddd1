#pragma once
// Level JSON: {"info": {"cameraSize": n, "controllerValue": n, "markerHeight": n
// [, "infoValue": n]}, "pieces": {"1": "<piece line>", ..., "N": "..."}}. Info numbers
// read as floats whatever their JSON type; other info members are ignored. Piece i
// (from 0) is member i + 1.
#include <string>
#include <string_view>

#include "game/levels/LevelRecord.h"

namespace blockbox {

class LevelJson {
public:
    LevelJson() = delete;

    // The level of a text: columns, count, camera size, controller value, marker height,
    // and the info value where the text carries one (else 0). Throws LevelDataError when
    // the text is not level JSON (root not an object, a missing member, keys not "1" to
    // "N", a bad piece line).
    static LevelRecord Read(std::string_view text);
    // The record's first `count` rows as level JSON, each piece named by its kind.
    static std::string Write(const LevelRecord& record);
};

}  // namespace blockbox
