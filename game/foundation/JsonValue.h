#pragma once
// One node of a JSON tree: null, a boolean, a 64-bit integer, a double, a string, an array
// or an object. A value owns its children; copies are deep.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "game/foundation/JsonObject.h"

namespace blockbox {

using JsonArray = std::vector<JsonValue>;

enum class JsonType { Null, Bool, Integer, Double, String, Array, Object };

const char* JsonTypeName(JsonType type);

class JsonValue {
public:
    JsonValue() noexcept = default;
    JsonValue(std::nullptr_t) noexcept {}
    JsonValue(bool value) noexcept : data_(value) {}
    // Every integer type but bool and the character types. An unsigned 64-bit value past
    // the int64 range becomes the nearest double rather than wrapping to a negative number.
    template <std::integral T>
    requires(!std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
             !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
             !std::is_same_v<T, char32_t>) JsonValue(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(INT64_MAX)) {
                data_ = static_cast<double>(value);
                return;
            }
        }
        data_ = static_cast<std::int64_t>(value);
    }
    // A single character is a one-character string.
    JsonValue(char value) : data_(std::string(1, value)) {}
    // Kept as the double that the float's shortest text reads as, so 0.1f writes "0.1".
    JsonValue(float value);
    JsonValue(double value) noexcept : data_(value) {}
    JsonValue(std::string value) noexcept : data_(std::move(value)) {}
    JsonValue(std::string_view value) : data_(std::string(value)) {}
    JsonValue(const char* value) : data_(std::string(value)) {}
    JsonValue(JsonArray value) noexcept : data_(std::move(value)) {}
    JsonValue(JsonObject value) noexcept : data_(std::move(value)) {}

    JsonType type() const { return static_cast<JsonType>(data_.index()); }
    bool IsNull() const { return type() == JsonType::Null; }
    bool IsBool() const { return type() == JsonType::Bool; }
    bool IsInteger() const { return type() == JsonType::Integer; }
    bool IsDouble() const { return type() == JsonType::Double; }
    bool IsNumber() const { return IsInteger() || IsDouble(); }
    bool IsString() const { return type() == JsonType::String; }
    bool IsArray() const { return type() == JsonType::Array; }
    bool IsObject() const { return type() == JsonType::Object; }

    // Typed reads; a value of another type throws JsonTypeError. AsDouble also takes an
    // integer.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const JsonArray& AsArray() const;
    JsonArray& AsArray();
    const JsonObject& AsObject() const;
    JsonObject& AsObject();

    // The same reads as pointers, nullptr for another type.
    const std::string* IfString() const { return std::get_if<std::string>(&data_); }
    const JsonArray* IfArray() const { return std::get_if<JsonArray>(&data_); }
    JsonArray* IfArray() { return std::get_if<JsonArray>(&data_); }
    const JsonObject* IfObject() const { return std::get_if<JsonObject>(&data_); }
    JsonObject* IfObject() { return std::get_if<JsonObject>(&data_); }

    // A member of an object value; nullptr when this is not an object or has no such member.
    const JsonValue* Find(std::string_view key) const;

    // Calls f with the held alternative: std::nullptr_t, bool, std::int64_t, double,
    // std::string, JsonArray or JsonObject.
    template <class F>
    decltype(auto) Visit(F&& f) const {
        return std::visit(std::forward<F>(f), data_);
    }

    bool operator==(const JsonValue& other) const;

private:
    [[noreturn]] void ThrowType(JsonType expected) const;

    // Alternatives in JsonType order.
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, JsonArray, JsonObject>
        data_;
};

struct JsonMember {
    std::string key;
    JsonValue value;

    bool operator==(const JsonMember& other) const = default;
};

}  // namespace blockbox
