/*
 * Fills a rectangle from parsed sheet data, handing the integer reader each found value together
 * with its key.
 */
#include "game/foundation/SheetRect.h"

#include "game/foundation/SheetJsonReader.h"

namespace blockbox {

SheetRect::SheetRect(const JsonObject& data) {
    x = SheetJsonReader::Int(data.Find("x"), "x");
    y = SheetJsonReader::Int(data.Find("y"), "y");
    w = SheetJsonReader::Int(data.Find("w"), "w");
    h = SheetJsonReader::Int(data.Find("h"), "h");
}

}  // namespace blockbox
