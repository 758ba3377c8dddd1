// UTF-8 and UTF-16: any bytes decode without fault; sanitising gives valid UTF-8 that decodes
// to the same code points; valid text survives UTF-32 and UTF-16 round trips; UTF-16
// lengths, substrings and JSON escapes agree with the UTF-16 form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Utf16.h"
#include "engine/text/Utf8.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::u32string codePoints = engine::Utf8ToUtf32(text);
    FUZZ_CHECK(codePoints.size() == engine::CodePointCount(text));
    std::string sanitized = engine::SanitizeUtf8(text);
    FUZZ_CHECK(engine::IsValidUtf8(sanitized));
    FUZZ_CHECK(engine::Utf8ToUtf32(sanitized) == codePoints);
    FUZZ_CHECK(engine::Utf32ToUtf8(codePoints) == sanitized);
    if (engine::IsValidUtf8(text)) {
        FUZZ_CHECK(sanitized == text);
    }

    std::u16string units = engine::ToUtf16(text);
    FUZZ_CHECK(units.size() == engine::Utf16Length(text));
    FUZZ_CHECK(engine::FromUtf16(units) == sanitized);
    // Any UTF-16 units (lone surrogates included) give valid UTF-8.
    std::u16string raw(size / 2, u'\0');
    for (std::size_t i = 0; i < raw.size(); ++i) {
        raw[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    FUZZ_CHECK(engine::IsValidUtf8(engine::FromUtf16(raw)));

    if (size >= 2) {
        std::size_t start = data[0] % (units.size() + 1);
        std::size_t length = data[1];
        std::string part = engine::Utf16Substring(text, start, length);
        FUZZ_CHECK(engine::IsValidUtf8(part));
        FUZZ_CHECK(engine::Utf16Length(part) <= length);
    }

    for (bool asciiOnly : {true, false}) {
        std::string escaped = engine::EscapeJsonString(text, asciiOnly);
        std::string unescaped;
        FUZZ_CHECK(engine::UnescapeJsonString(escaped, unescaped));
        FUZZ_CHECK(unescaped == sanitized);
    }
    std::string ignored;
    engine::UnescapeJsonString(text, ignored);
    return 0;
}
