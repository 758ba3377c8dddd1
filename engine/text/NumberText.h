#pragma once
// Numbers as text in one invariant culture (decimal point, no grouping), independent of
// the C locale, so saved and shared files read the same everywhere.
//
// Writing:
//   Format(int)              "-42"
//   FormatRoundTrip(float)   shortest text that reads back to the same value ("R"):
//                            0.1f -> "0.1", 1e-5f -> "1E-05", 1e7f -> "1E+07", -0.0f -> "-0"
//   FormatGeneral(v, 7)      7 significant digits ("G7", a float's usual ToString()):
//                            123456789 -> "1.234568E+08", 0.0001 -> "0.0001"
//   FormatFixed(v, 2)        fixed decimals ("F2"): 0.125 -> "0.13", -0.001 -> "0.00"
// Rounding in G and F is half away from zero on the exact binary value; a value that
// rounds to zero loses its minus sign. Special values are "NaN", "Infinity", "-Infinity".
// Scientific form switches on when the decimal exponent is -5 or lower, or reaches the
// precision (for round-trip text: 7 digits for float, 15 for double, or more when the
// shortest form has more digits).
//
// Reading: Parse* return std::nullopt on bad text; TryParse is the same with an out
// value (left untouched on failure). Accepted: ASCII white space around the number, one
// leading '+' or '-', digits with an optional '.', an optional exponent ("e-5", "E+07"),
// and "NaN" / "Infinity" in any case. Integers reject fractions and out-of-range values;
// floating values that overflow read as infinity and those that underflow as zero.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class NumberText {
public:
    template <std::integral T>
    requires(!std::is_same_v<T, bool>) static std::string Format(T value) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return std::string(buffer, result.ptr);
    }

    static std::string FormatRoundTrip(float value);
    static std::string FormatRoundTrip(double value);
    // precision: significant digits, 1 to 99.
    static std::string FormatGeneral(double value, int precision);
    static std::string FormatG7(float value) { return FormatGeneral(value, 7); }
    // decimals: 0 to 99.
    static std::string FormatFixed(double value, int decimals);

    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    static bool TryParse(std::string_view text, int& value);
    static bool TryParse(std::string_view text, int64_t& value);
    static bool TryParse(std::string_view text, float& value);
    static bool TryParse(std::string_view text, double& value);
};

}  // namespace engine
