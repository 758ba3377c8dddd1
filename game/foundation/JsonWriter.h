#pragma once
// Writes a JSON tree as compact text: no white space, members in their object's order,
// non-ASCII text as \u escapes of its UTF-16 code units (lowercase hex), so the output is
// plain ASCII. A byte that is not part of valid UTF-8 is written as the lone low surrogate
// \udc80..\udcff (see JsonEscapedByte.h), which JsonParser reads back as that byte: every
// string, member names included, reads back exactly as it was.
//
// Doubles are written in their shortest round-trip form and always carry a decimal point
// ("2.0", "1.0E-05"), so JsonParser reads them back as the same double rather than as an
// integer. NaN and the infinities have no JSON form and are written as null.
#include <string>
#include <string_view>

#include "game/foundation/JsonValue.h"

namespace blockbox {

class JsonWriter {
public:
    JsonWriter();

    void SerializeValue(const JsonValue& value);
    // The text written so far; the writer is empty afterwards.
    std::string Take();

private:
    void WriteArray(const JsonArray& array);
    void WriteObject(const JsonObject& object);
    void WriteString(std::string_view text);
    void WriteInteger(std::int64_t value);
    void WriteDouble(double value);
    void WriteUnitEscape(unsigned unit);

    std::string out_;
};

}  // namespace blockbox
