#pragma once
// Literal names of the sharing screens' objects that other screens find.
#include "game/board/BoardObjectNames.h"

namespace blockbox {

class SharingNames {
public:
    SharingNames() = delete;

    // The replay button's object carries the build replay.
    static constexpr const char* replayTag = BoardObjectNames::replayTag;
    // The object carrying the grown-up gate.
    static constexpr const char* gateObjectName = BoardObjectNames::gateObjectName;
};

}  // namespace blockbox
