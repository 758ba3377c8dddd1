// Number text: any text parses or is refused without fault; a parsed value's round-trip text
// reads back to the same value (bit for bit, NaN aside), and the general and fixed forms of
// any value read back as a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/NumberText.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using engine::NumberText;

template <class T>
bool SameValue(T a, T b) {
    return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

template <class T>
void CheckFormats(T value, int digits) {
    std::optional<T> back;
    if constexpr (sizeof(T) == sizeof(float)) {
        back = NumberText::ParseFloat(NumberText::FormatRoundTrip(value));
    } else {
        back = NumberText::ParseDouble(NumberText::FormatRoundTrip(value));
    }
    FUZZ_CHECK(back && SameValue(*back, value));
    FUZZ_CHECK(NumberText::ParseDouble(NumberText::FormatGeneral(value, 1 + digits % 99)));
    FUZZ_CHECK(NumberText::ParseDouble(NumberText::FormatFixed(value, digits % 100)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const int digits = size > 0 ? data[0] : 0;

    if (std::optional<int> integer = NumberText::ParseInt(text)) {
        FUZZ_CHECK(NumberText::ParseInt(NumberText::Format(*integer)) == integer);
        FUZZ_CHECK(NumberText::ParseInt64(text) == *integer);
    }
    if (std::optional<std::int64_t> integer = NumberText::ParseInt64(text)) {
        FUZZ_CHECK(NumberText::ParseInt64(NumberText::Format(*integer)) == integer);
    }
    if (std::optional<float> real = NumberText::ParseFloat(text)) {
        CheckFormats(*real, digits);
    }
    if (std::optional<double> real = NumberText::ParseDouble(text)) {
        CheckFormats(*real, digits);
    }
    // The raw bytes as values, so every bit pattern is written too.
    if (size >= sizeof(double)) {
        double real = 0;
        std::memcpy(&real, data, sizeof real);
        CheckFormats(real, digits);
        float single = 0;
        std::memcpy(&single, data, sizeof single);
        CheckFormats(single, digits);
    }
    return 0;
}
