#pragma once
// JSON text to a tree of values and back: level JSON from the installers, imports and
// gallery tiles, and the level JSON the sharing and export screens write.
#include <string>
#include <string_view>

#include "game/foundation/JsonValue.h"

namespace blockbox {

class JsonCodec {
public:
    JsonCodec() = delete;

    // The first value of the text; null when the text holds none (see JsonParser for
    // the leniency and the failures).
    static JsonValue Parse(std::string_view text);
    // Compact JSON text of the tree (see JsonWriter).
    static std::string Serialize(const JsonValue& value);
};

}  // namespace blockbox
