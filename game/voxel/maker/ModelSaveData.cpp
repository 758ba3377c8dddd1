/*
 * Turns a part's bytes into JSON text and back without a general JSON parser. ToJson writes one
 * fixed shape; FromJson runs a RecordReader once over the text, whose methods share the position
 * at_ and move it forward token by token. A departure from the shape ends in Fail, which throws
 * with that position, so a caller gets a whole record or an exception, not part of one.
 */
#include "game/voxel/maker/ModelSaveData.h"

#include <cctype>
#include <cstring>

#include "game/voxel/maker/MakerNames.h"

namespace blockbox {

std::string ModelSaveData::ToJson() const {
    std::string text;
    // Room for three digits and a comma a byte, plus the 11 characters around them, so appending
    // need not reallocate.
    text.reserve(data.size() * 4 + 16);
    text += "{\"";
    text += MakerNames::recordMember;
    text += "\":[";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(data[i]);
    }
    text += "]}";
    return text;
}

namespace {

// A strict reader of the one shape the writer produces (white space allowed between tokens).
class RecordReader {
public:
    explicit RecordReader(const std::string& text) : text_(text) {}

    ModelSaveData Read() {
        ModelSaveData record;
        Expect('{');
        Expect('"');
        const std::size_t nameLength = std::strlen(MakerNames::recordMember);
        // Expect steps past a character only if it is there, so at_ is at most the text's length;
        // compare would throw out_of_range beyond it.
        if (text_.compare(at_, nameLength, MakerNames::recordMember) != 0) {
            Fail("the record has no data member");
        }
        at_ += nameLength;
        if (at_ >= text_.size() || text_[at_] != '"') {
            Fail("the record has no data member");
        }
        ++at_;
        Expect(':');
        Expect('[');
        SkipSpace();
        // The empty array needs its own case because the loop demands a number first, which also
        // rejects a trailing comma as in [1,].
        if (Peek() == ']') {
            ++at_;
        } else {
            for (;;) {
                record.data.push_back(Byte());
                SkipSpace();
                const char next = Peek();
                ++at_;
                if (next == ']') {
                    break;
                }
                if (next != ',') {
                    Fail("the data array is broken");
                }
            }
        }
        Expect('}');
        SkipSpace();
        if (at_ != text_.size()) {
            Fail("text follows the record");
        }
        return record;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw ModelRecordError("model record at character " + std::to_string(at_) + ": " + why);
    }
    void SkipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }
    // The end of the text reads as a null character, which matches no expected token, so truncated
    // text fails instead of being read past its end.
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void Expect(char c) {
        SkipSpace();
        if (Peek() != c) {
            Fail(std::string("expected '") + c + "'");
        }
        ++at_;
    }
    std::uint8_t Byte() {
        SkipSpace();
        int value = 0;
        int digits = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Peek() - '0');
            ++at_;
            // Checked at each digit, so value cannot overflow: 256 fails at its third digit and
            // 0000 at its fourth, while 007 passes as 7.
            if (++digits > 3 || value > 255) {
                Fail("a byte is not a number from 0 to 255");
            }
        }
        if (digits == 0) {
            Fail("a byte is not a number from 0 to 255");
        }
        return static_cast<std::uint8_t>(value);
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

ModelSaveData ModelSaveData::FromJson(const std::string& text) {
    return RecordReader(text).Read();
}

}  // namespace blockbox
