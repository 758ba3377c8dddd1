#pragma once
// Reads sprite-sheet frame data: the text parsed by the game's JSON codec, and member
// values read the way the sheet format expects them, through their text form (so an
// integer member may also be written as a numeric string). Bad values throw
// std::runtime_error naming the member.
#include <string>
#include <string_view>

#include "game/foundation/JsonValue.h"

namespace blockbox {

class SheetJsonReader {
public:
    SheetJsonReader() = delete;

    // The text's top-level value, which must be an object.
    static JsonValue ParseObject(std::string_view text);
    // The member `key` of `object`, which must be an object itself.
    static const JsonObject& RequireObject(const JsonObject& object, std::string_view key);

    // The text form of a value: integers in decimal, doubles in round-trip form,
    // booleans as "true"/"false", strings as they are, null as the empty text.
    static std::string Text(const JsonValue* value);
    // 32-bit signed integer, boolean and 32-bit float read from the text form.
    static int Int(const JsonValue* value, std::string_view what);
    static bool Bool(const JsonValue* value, std::string_view what);
    static float Float(const JsonValue* value, std::string_view what);
};

}  // namespace blockbox
