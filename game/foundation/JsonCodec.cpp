/*
 * Gives each call its own parser or writer, so no state passes between calls.
 */
#include "game/foundation/JsonCodec.h"

#include "game/foundation/JsonParser.h"
#include "game/foundation/JsonWriter.h"

namespace blockbox {

JsonValue JsonCodec::Parse(std::string_view text) {
    JsonParser parser(text);
    // Text after the first value is left unread.
    return parser.ParseValue();
}

std::string JsonCodec::Serialize(const JsonValue& value) {
    JsonWriter writer;
    writer.SerializeValue(value);
    return writer.Take();
}

}  // namespace blockbox
