#pragma once
// A size of sheet data in whole pixels: a frame's size before trimming.
#include "game/foundation/JsonObject.h"

namespace blockbox {

struct SheetSize {
    int w = 0;
    int h = 0;

    SheetSize() = default;
    SheetSize(int w, int h) : w(w), h(h) {}
    // From a data object with w and h (read through their text form; a missing one throws).
    explicit SheetSize(const JsonObject& data);
};

}  // namespace blockbox
