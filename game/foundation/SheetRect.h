#pragma once
// A rectangle of sheet data in whole pixels, origin top-left, y downward: a frame's place
// in the atlas, or where its trimmed image lies inside the untrimmed canvas.
#include "game/foundation/JsonObject.h"

namespace blockbox {

struct SheetRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    SheetRect() = default;
    SheetRect(int x, int y, int w, int h) : x(x), y(y), w(w), h(h) {}
    // From a data object with x, y, w and h (each read through its text form; a missing
    // one throws).
    explicit SheetRect(const JsonObject& data);
};

}  // namespace blockbox
