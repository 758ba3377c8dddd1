// The JSON codec: any text parses without fault, and the tree it gives writes out as plain
// ASCII that parses back to the same tree (doubles without a JSON form written as null, as
// the writer promises) and writes the same text again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/foundation/JsonCodec.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using blockbox::JsonArray;
using blockbox::JsonMember;
using blockbox::JsonObject;
using blockbox::JsonValue;

// The tree as the writer promises to write it: NaN and the infinities as null.
JsonValue AsWritten(const JsonValue& value) {
    if (value.IsDouble() && !std::isfinite(value.AsDouble())) {
        return JsonValue();
    }
    if (const JsonArray* array = value.IfArray()) {
        JsonArray copy;
        copy.reserve(array->size());
        for (const JsonValue& element : *array) {
            copy.push_back(AsWritten(element));
        }
        return JsonValue(std::move(copy));
    }
    if (const JsonObject* object = value.IfObject()) {
        JsonObject copy;
        for (const JsonMember& member : *object) {
            copy.Set(member.key, AsWritten(member.value));
        }
        return JsonValue(std::move(copy));
    }
    return value;
}

bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonValue tree = blockbox::JsonCodec::Parse(text);
    std::string written = blockbox::JsonCodec::Serialize(tree);
    FUZZ_CHECK(IsAscii(written));
    JsonValue back = blockbox::JsonCodec::Parse(written);
    FUZZ_CHECK(back == AsWritten(tree));
    FUZZ_CHECK(blockbox::JsonCodec::Serialize(back) == written);
    return 0;
}
