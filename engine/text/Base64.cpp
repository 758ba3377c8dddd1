/*
 * Turns bytes into Base64 text and back. Encode packs three bytes into a 24-bit group, writes it
 * as four characters and pads a short last group. Decode lets DecodedLength check the length and
 * count the padding, sizes the output to fit, then looks characters up in a table built at compile
 * time. It treats the last group apart, since only that one may be padded.
 */
#include "engine/text/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Valid entries are 0 to 63 and leave the top two bits clear, so testing with 0xC0 finds this
// marker even after several entries are OR-ed together.
constexpr uint8_t kInvalid = 0xFF;

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) {
        entry = kInvalid;
    }
    for (int i = 0; i < 64; ++i) {
        // 'A' maps to 0 and '/' to 63; '=' keeps kInvalid, which is how misplaced padding gets
        // refused.
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    }
    return table;
}

constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups, so the writes below fit exactly: 4 bytes give (4 + 2) / 3 * 4 = 8
    // characters.
    text.resize((bytes.size() + 2) / 3 * 4);
    char* out = text.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = kAlphabet[group & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills two characters, the second with four zero bits at its end: "M" gives
        // "TQ==".
        uint32_t group = uint32_t(bytes[i]) << 16;
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = '=';
        *out++ = '=';
    } else if (rest == 2) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = '=';
    }
    return text;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

long long Base64::DecodedLength(std::string_view text) {
    if (text.size() % 4 != 0) {
        return -1;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // Looks at the last two characters only: "TQ==" gives 3 - 2 = 1 byte.
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    }
    return static_cast<long long>(text.size() / 4 * 3 - padding);
}

bool Base64::Decode(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    long long length = DecodedLength(text);
    if (length < 0) {
        return false;
    }
    if (text.empty()) {
        return true;
    }
    out.resize(static_cast<size_t>(length));
    uint8_t* write = out.data();
    const auto* read = reinterpret_cast<const uint8_t*>(text.data());
    // The empty text has already returned, so this subtraction cannot wrap around.
    size_t fullGroups = text.size() / 4 - 1;
    // Every group but the last has no padding; OR-ing the table values catches any
    // invalid character in one test per group.
    for (size_t group = 0; group < fullGroups; ++group, read += 4) {
        uint8_t a = kDecode[read[0]], b = kDecode[read[1]], c = kDecode[read[2]],
                d = kDecode[read[3]];
        if ((a | b | c | d) & 0xC0) {
            out.clear();
            return false;
        }
        uint32_t bits = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | d;
        *write++ = uint8_t(bits >> 16);
        *write++ = uint8_t(bits >> 8);
        *write++ = uint8_t(bits);
    }
    // The last group: "xxxx", "xxx=" or "xx==".
    size_t padding = text.size() / 4 * 3 - static_cast<size_t>(length);
    uint8_t a = kDecode[read[0]], b = kDecode[read[1]];
    // Padded places count as zero and skip the table. In "T===" the second '=' is still looked up
    // and refused.
    uint8_t c = padding >= 2 ? 0 : kDecode[read[2]];
    uint8_t d = padding >= 1 ? 0 : kDecode[read[3]];
    if ((a | b | c | d) & 0xC0) {
        out.clear();
        return false;
    }
    uint32_t bits = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | d;
    *write++ = uint8_t(bits >> 16);
    if (padding < 2) {
        *write++ = uint8_t(bits >> 8);
    }
    if (padding < 1) {
        *write++ = uint8_t(bits);
    }
    return true;
}

}  // namespace engine
