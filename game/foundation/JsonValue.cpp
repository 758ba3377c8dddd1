/*
 * Gives checked access to the one alternative a JSON node holds. Each typed read probes the
 * variant for its own type and returns what it finds; when the probe misses, control goes to
 * ThrowType, which does not return, so no read needs a default result. Find takes the softer path
 * and answers nullptr instead of throwing.
 */
#include "game/foundation/JsonValue.h"

#include <optional>

#include "engine/text/NumberText.h"
#include "game/foundation/JsonTypeError.h"

namespace blockbox {

const char* JsonTypeName(JsonType type) {
    switch (type) {
        case JsonType::Null:
            return "null";
        case JsonType::Bool:
            return "boolean";
        case JsonType::Integer:
            return "integer";
        case JsonType::Double:
            return "double";
        case JsonType::String:
            return "string";
        case JsonType::Array:
            return "array";
        case JsonType::Object:
            return "object";
    }
    return "unknown";
}

JsonValue::JsonValue(float value) {
    // The float's shortest decimal text, read back as a double, is the double that prints
    // as that text again.
    double exact = static_cast<double>(value);
    // Plain widening of 0.1f gives about 0.1000000015; going through the text "0.1" gives the
    // double 0.1 instead. If the text does not read back as a number, the widened value stays.
    if (std::optional<double> shortest =
            engine::NumberText::ParseDouble(engine::NumberText::FormatRoundTrip(value))) {
        exact = *shortest;
    }
    data_ = exact;
}

void JsonValue::ThrowType(JsonType expected) const {
    throw JsonTypeError(std::string("expected a JSON ") + JsonTypeName(expected) + ", found " +
                        (IsNull() ? "null" : std::string("a ") + JsonTypeName(type())));
}

bool JsonValue::AsBool() const {
    if (const bool* value = std::get_if<bool>(&data_)) {
        return *value;
    }
    ThrowType(JsonType::Bool);
}

std::int64_t JsonValue::AsInteger() const {
    if (const std::int64_t* value = std::get_if<std::int64_t>(&data_)) {
        return *value;
    }
    ThrowType(JsonType::Integer);
}

double JsonValue::AsDouble() const {
    if (const double* value = std::get_if<double>(&data_)) {
        return *value;
    }
    // An integer widens here, though past 2^53 it may round to a neighbouring double. The reverse
    // does not hold: AsInteger throws on 2.0.
    if (const std::int64_t* value = std::get_if<std::int64_t>(&data_)) {
        return static_cast<double>(*value);
    }
    ThrowType(JsonType::Double);
}

const std::string& JsonValue::AsString() const {
    if (const std::string* value = IfString()) {
        return *value;
    }
    ThrowType(JsonType::String);
}

const JsonArray& JsonValue::AsArray() const {
    if (const JsonArray* value = IfArray()) {
        return *value;
    }
    ThrowType(JsonType::Array);
}

JsonArray& JsonValue::AsArray() {
    if (JsonArray* value = IfArray()) {
        return *value;
    }
    ThrowType(JsonType::Array);
}

const JsonObject& JsonValue::AsObject() const {
    if (const JsonObject* value = IfObject()) {
        return *value;
    }
    ThrowType(JsonType::Object);
}

JsonObject& JsonValue::AsObject() {
    if (JsonObject* value = IfObject()) {
        return *value;
    }
    ThrowType(JsonType::Object);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    const JsonObject* object = IfObject();
    return object ? object->Find(key) : nullptr;
}

bool JsonValue::operator==(const JsonValue& other) const {
    // Variants compare the held type first, so the integer 1 and the double 1.0 are unequal, and a
    // NaN is unequal even to itself.
    return data_ == other.data_;
}

}  // namespace blockbox
