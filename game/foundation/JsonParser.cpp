// Sections: characters (white space, words), tokens, values, strings, numbers.
#include "game/foundation/JsonParser.h"

#include <cstdint>

#include "engine/text/HexDigit.h"
#include "engine/text/NumberText.h"
#include "engine/text/UnicodeWhiteSpace.h"
#include "engine/text/Utf8.h"
#include "game/foundation/JsonEscapedByte.h"

namespace blockbox {
namespace {

constexpr bool IsAsciiSpace(unsigned char c) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Structural characters and the quote end a word, as white space does.
constexpr bool IsAsciiWordBreak(unsigned char c) {
    switch (c) {
        case '{':
        case '}':
        case '[':
        case ']':
        case ',':
        case ':':
        case '"':
            return true;
        default:
            return IsAsciiSpace(c);
    }
}

// Four hexadecimal digits at `at` as one UTF-16 code unit; false when they are not.
bool ReadHex4(const char* at, const char* end, char32_t& unit) {
    // Checked first so that the loop cannot read past the end; unit is written only when all four
    // digits are good.
    if (end - at < 4) {
        return false;
    }
    char32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = engine::HexDigitValue(at[i]);
        if (digit < 0) {
            return false;
        }
        // Each digit moves the earlier ones up four bits: "00e9" goes 0, 0, 0xE, 0xE9.
        value = value << 4 | static_cast<char32_t>(digit);
    }
    unit = value;
    return true;
}

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

// Only pointers into the text are kept, so the text must outlive the parser.
JsonParser::JsonParser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

JsonValue JsonParser::ParseValue() {
    JsonValue value = ParseByToken(NextToken());
    // A call to Fail at any depth makes the whole result null, so a partly built tree is not
    // returned.
    return failed_ ? JsonValue() : std::move(value);
}

// ---- characters ---------------------------------------------------------------------------

void JsonParser::SkipWhiteSpace() {
    while (at_ < end_) {
        auto c = static_cast<unsigned char>(*at_);
        if (c < 0x80) {
            if (!IsAsciiSpace(c)) {
                return;
            }
            ++at_;
            continue;
        }
        // White space outside ASCII takes several bytes, so the whole sequence is decoded before
        // it is judged and then stepped over by its full length.
        std::size_t length = 0;
        char32_t codePoint = engine::DecodeUtf8(std::string_view(at_, end_ - at_), length);
        if (!engine::IsUnicodeWhiteSpace(codePoint)) {
            return;
        }
        at_ += length;
    }
}

std::string_view JsonParser::NextWord() {
    // The word ends before the character that breaks it, which stays unread as the next token:
    // "12,3" gives "12" and leaves the comma.
    const char* start = at_;
    while (at_ < end_) {
        auto c = static_cast<unsigned char>(*at_);
        if (c < 0x80) {
            if (IsAsciiWordBreak(c)) {
                break;
            }
            ++at_;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = engine::DecodeUtf8(std::string_view(at_, end_ - at_), length);
        if (engine::IsUnicodeWhiteSpace(codePoint)) {
            break;
        }
        at_ += length;
    }
    return std::string_view(start, at_ - start);
}

// Consumes one character: a whole UTF-8 sequence, never part of one.
void JsonParser::SkipCharacter() {
    if (at_ >= end_) {
        return;
    }
    if (static_cast<unsigned char>(*at_) < 0x80) {
        ++at_;
        return;
    }
    std::size_t length = 0;
    engine::DecodeUtf8(std::string_view(at_, end_ - at_), length);
    at_ += length;
}

// ---- tokens -------------------------------------------------------------------------------

JsonParser::Token JsonParser::NextToken() {
    // '}', ']' and ',' are consumed here, while '{', '[', '"', ':' and the start of a number are
    // only recognised and left in place for the method that handles them. Callers depend on this
    // split to know where at_ stands.
    SkipWhiteSpace();
    if (at_ == end_) {
        return Token::None;
    }
    switch (*at_) {
        case '{':
            return Token::ObjectStart;
        case '}':
            ++at_;
            return Token::ObjectEnd;
        case '[':
            return Token::ArrayStart;
        case ']':
            ++at_;
            return Token::ArrayEnd;
        case ',':
            ++at_;
            return Token::Comma;
        case '"':
            return Token::String;
        case ':':
            return Token::Colon;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return Token::Number;
        default:
            break;
    }
    // The word is consumed whether it is known or not. The match is exact, so "True" gives None.
    std::string_view word = NextWord();
    if (word == "true") {
        return Token::True;
    }
    if (word == "false") {
        return Token::False;
    }
    if (word == "null") {
        return Token::Null;
    }
    return Token::None;
}

// ---- values -------------------------------------------------------------------------------

JsonValue JsonParser::ParseByToken(Token token) {
    switch (token) {
        case Token::ObjectStart:
            return ParseObject();
        case Token::ArrayStart:
            return ParseArray();
        case Token::String:
            return JsonValue(ParseString());
        case Token::Number:
            return ParseNumber();
        case Token::True:
            return JsonValue(true);
        case Token::False:
            return JsonValue(false);
        // A token that starts no value reads as null: {"a":,"b":1} gives a null and b 1.
        default:
            return JsonValue();
    }
}

JsonValue JsonParser::ParseObject() {
    // The limit bounds the recursion through ParseByToken, so very deep nesting fails instead of
    // using up the stack. Exits after a failure leave depth_ raised, which no longer matters once
    // failed_ ends the parse.
    if (++depth_ > kMaxDepth) {
        Fail();
        return {};
    }
    ++at_;  // '{'
    JsonObject object;
    while (true) {
        Token token = NextToken();
        // Commas are skipped wherever a member could start, so {,"a":1,,} reads like {"a":1}.
        if (token == Token::Comma) {
            continue;
        }
        // The end of the text or an unknown word drops the members read so far. This object
        // becomes null, but without Fail, so the container around it reads on.
        if (token == Token::None) {
            --depth_;
            return {};
        }
        if (token == Token::ObjectEnd) {
            --depth_;
            return JsonValue(std::move(object));
        }
        // Whatever the token, its first character opens the name.
        std::string name = ParseString();
        if (failed_) {
            return {};
        }
        if (NextToken() != Token::Colon) {
            --depth_;
            return {};
        }
        ++at_;  // ':'
        JsonValue value = ParseByToken(NextToken());
        if (failed_) {
            return {};
        }
        // A repeated name keeps its first place and takes the last value: {"a":1,"b":2,"a":3}
        // gives a 3, then b 2.
        object.Set(std::move(name), std::move(value));
    }
}

JsonValue JsonParser::ParseArray() {
    if (++depth_ > kMaxDepth) {
        Fail();
        return {};
    }
    ++at_;  // '['
    JsonArray array;
    while (true) {
        Token token = NextToken();
        switch (token) {
            case Token::Comma:
                // This continues the while loop, not the switch, so no element is added: [1,,2]
                // has two elements.
                continue;
            case Token::None:
                // As with objects, an early end or an unknown word makes the array null and drops
                // its elements.
                --depth_;
                return {};
            case Token::ArrayEnd:
                --depth_;
                return JsonValue(std::move(array));
            case Token::Colon:
                // Not consumed by the tokenizer: reading on would meet it forever.
                Fail();
                return {};
            default:
                array.push_back(ParseByToken(token));
                if (failed_) {
                    return {};
                }
        }
    }
}

// ---- strings ------------------------------------------------------------------------------

std::string JsonParser::ParseString() {
    SkipCharacter();  // the opening quote, or whatever stands in its place
    std::string text;
    while (true) {
        const char* run = at_;
        // Scanning byte by byte cannot split a character: in UTF-8 the bytes of a longer sequence
        // are all 0x80 or above, so none equals a quote or a backslash. Plain runs are copied in
        // one piece.
        while (at_ < end_ && *at_ != '"' && *at_ != '\\') {
            ++at_;
        }
        text.append(run, at_);
        if (at_ == end_) {
            return text;  // unterminated: what was read
        }
        if (*at_ == '"') {
            ++at_;
            return text;
        }
        ++at_;  // backslash
        if (at_ == end_) {
            return text;
        }
        // at_ stays on the escaped character for now, so that the default case can skip a whole
        // UTF-8 sequence.
        char escaped = *at_;
        switch (escaped) {
            case '"':
            case '\\':
            case '/':
                text.push_back(escaped);
                ++at_;
                break;
            case 'b':
                text.push_back('\b');
                ++at_;
                break;
            case 'f':
                text.push_back('\f');
                ++at_;
                break;
            case 'n':
                text.push_back('\n');
                ++at_;
                break;
            case 'r':
                text.push_back('\r');
                ++at_;
                break;
            case 't':
                text.push_back('\t');
                ++at_;
                break;
            case 'u': {
                ++at_;
                // Tried before ReadEscapedUnit, which would turn these lone surrogates into U+FFFD
                // and lose the byte.
                if (ReadEscapedByte(text)) {
                    break;
                }
                char32_t codePoint = 0;
                if (!ReadEscapedUnit(codePoint)) {
                    // Without four hexadecimal digits the whole parse fails; the text returned
                    // here is then discarded through failed_.
                    Fail();
                    return text;
                }
                engine::AppendUtf8(text, codePoint);
                break;
            }
            default:
                SkipCharacter();  // an unknown escape vanishes with its backslash
                break;
        }
    }
}

// After "\u": the code unit, joined with a following "\uDC00".."\uDFFF" escape when it is a
// high surrogate; a surrogate without its partner becomes U+FFFD.
bool JsonParser::ReadEscapedUnit(char32_t& codePoint) {
    char32_t unit = 0;
    if (!ReadHex4(at_, end_, unit)) {
        return false;
    }
    at_ += 4;
    if (IsHighSurrogate(unit)) {
        char32_t low = 0;
        if (end_ - at_ >= 6 && at_[0] == '\\' && at_[1] == 'u' && ReadHex4(at_ + 2, end_, low) &&
            IsLowSurrogate(low)) {
            at_ += 6;
            codePoint = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            return true;
        }
        codePoint = engine::kReplacementCharacter;
        return true;
    }
    // A low surrogate that gets here is outside 0xDC80 to 0xDCFF, as ReadEscapedByte has already
    // taken that range.
    codePoint = IsLowSurrogate(unit) ? engine::kReplacementCharacter : unit;
    return true;
}

// A lone \udc80..\udcff stands for one byte of broken UTF-8 that JsonWriter escaped.
bool JsonParser::ReadEscapedByte(std::string& text) {
    char32_t unit = 0;
    // at_ has not moved when this returns false, so ReadEscapedUnit can read the same digits
    // again.
    if (!ReadHex4(at_, end_, unit) || unit < kEscapedByteBase + 0x80 ||
        unit > kEscapedByteBase + 0xFF) {
        return false;
    }
    at_ += 4;
    text.push_back(static_cast<char>(unit - kEscapedByteBase));
    return true;
}

// ---- numbers ------------------------------------------------------------------------------

// Without a decimal point the word is an integer (so "1e5" is not one and reads as 0);
// with one it is a double. Words that do not parse read as 0.
JsonValue JsonParser::ParseNumber() {
    // The word runs to the next break, so "12ab" is one word that fails to parse, not 12 with
    // something after it.
    std::string_view word = NextWord();
    // The point alone decides the type: "3" is stored as an integer, "3.0" as a double.
    if (word.find('.') == std::string_view::npos) {
        std::int64_t integer = 0;
        engine::NumberText::TryParse(word, integer);
        return JsonValue(integer);
    }
    double real = 0.0;
    engine::NumberText::TryParse(word, real);
    return JsonValue(real);
}

}  // namespace blockbox
