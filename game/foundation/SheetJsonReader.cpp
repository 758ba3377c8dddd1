/*
 * Reads typed values out of parsed JSON by way of text: Text renders the value, Trimmed strips
 * blanks, and Int, Bool and Float parse the result or end in Fail. A null pointer from a lookup
 * that found nothing becomes empty text, so it takes the same path as a badly written value.
 */
#include "game/foundation/SheetJsonReader.h"

#include <stdexcept>

#include "engine/text/NumberText.h"
#include "game/foundation/JsonCodec.h"

namespace blockbox {

namespace {

// Marked noreturn so that Bool may end in a call to it without returning a value.
[[noreturn]] void Fail(std::string_view what, const std::string& text, const char* expected) {
    throw std::runtime_error("sheet member '" + std::string(what) + "' is not " + expected +
                             ": \"" + text + "\"");
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Without this, text made of blanks alone would pass npos to substr as its start, which throws
    // std::out_of_range.
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

JsonValue SheetJsonReader::ParseObject(std::string_view text) {
    JsonValue root = JsonCodec::Parse(text);
    if (!root.IsObject()) {
        throw std::runtime_error("sheet data is not a JSON object");
    }
    return root;
}

// The result refers into `object`, so the parsed root has to outlive its use.
const JsonObject& SheetJsonReader::RequireObject(const JsonObject& object, std::string_view key) {
    const JsonValue* member = object.Find(key);
    if (!member || !member->IsObject()) {
        throw std::runtime_error("sheet member '" + std::string(key) +
                                 "' is missing or not an object");
    }
    return member->AsObject();
}

std::string SheetJsonReader::Text(const JsonValue* value) {
    if (!value) {
        return "";
    }
    return value->Visit([](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        // The branch is picked at compile time for the type held. Going through text lets the
        // number 12 and the string "12" read alike.
        if constexpr (std::is_same_v<T, bool>) {
            return held ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return engine::NumberText::Format(held);
        } else if constexpr (std::is_same_v<T, double>) {
            return engine::NumberText::FormatRoundTrip(held);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return held;
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return "";
        } else {
            // Arrays and objects have no number or boolean text.
            return "[" +
                   std::string(JsonTypeName(std::is_same_v<T, JsonArray> ? JsonType::Array
                                                                         : JsonType::Object)) +
                   "]";
        }
    });
}

int SheetJsonReader::Int(const JsonValue* value, std::string_view what) {
    // Kept untrimmed so that a failure quotes the member as it was written.
    const std::string text = Text(value);
    const auto parsed = engine::NumberText::ParseInt(Trimmed(text));
    if (!parsed) {
        Fail(what, text, "an integer");
    }
    return *parsed;
}

bool SheetJsonReader::Bool(const JsonValue* value, std::string_view what) {
    const std::string text = Trimmed(Text(value));
    std::string lower;
    for (char c : text) {
        // Folds ASCII letters only, whatever the locale: " True " gives true, while the number 1
        // becomes "1" and throws.
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    Fail(what, text, "a boolean");
}

float SheetJsonReader::Float(const JsonValue* value, std::string_view what) {
    const std::string text = Text(value);
    const auto parsed = engine::NumberText::ParseFloat(Trimmed(text));
    if (!parsed) {
        Fail(what, text, "a number");
    }
    return *parsed;
}

}  // namespace blockbox
