/*
 * Reads a width and height from parsed sheet data through the shared integer reader.
 */
#include "game/foundation/SheetSize.h"

#include "game/foundation/SheetJsonReader.h"

namespace blockbox {

SheetSize::SheetSize(const JsonObject& data) {
    w = SheetJsonReader::Int(data.Find("w"), "w");
    h = SheetJsonReader::Int(data.Find("h"), "h");
}

}  // namespace blockbox
