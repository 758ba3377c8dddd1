#pragma once
// Reads one JSON value from a UTF-8 text, leniently: commas are optional and may repeat or
// trail, only the first value is read, a member name may open with any character, and words
// or numbers it cannot read become null or 0. A text it cannot read as a value gives null.
//
// Whole-parse failures (the result is null whatever was read before): an array with a colon
// where a value should stand, nesting deeper than kMaxDepth, a \u escape that is not four
// hexadecimal digits. An object that meets the end of the text, or whose member lacks its
// colon, is null where it stands.
//
// A lone \udc80..\udcff escape is the byte 0x80..0xFF (how JsonWriter keeps broken UTF-8);
// other lone surrogates read as U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/foundation/JsonValue.h"

namespace blockbox {

class JsonParser {
public:
    // Arrays and objects nested deeper than this fail the parse.
    static constexpr int kMaxDepth = 512;

    explicit JsonParser(std::string_view text);

    // The first value of the text.
    JsonValue ParseValue();

private:
    enum class Token {
        None,
        ObjectStart,
        ObjectEnd,
        ArrayStart,
        ArrayEnd,
        Colon,
        Comma,
        String,
        Number,
        True,
        False,
        Null
    };

    Token NextToken();
    JsonValue ParseByToken(Token token);
    JsonValue ParseObject();
    JsonValue ParseArray();
    std::string ParseString();
    JsonValue ParseNumber();

    void SkipWhiteSpace();
    std::string_view NextWord();
    void SkipCharacter();
    bool ReadEscapedUnit(char32_t& unit);
    bool ReadEscapedByte(std::string& text);
    void Fail() { failed_ = true; }

    const char* at_;
    const char* end_;
    int depth_ = 0;
    bool failed_ = false;
};

}  // namespace blockbox
