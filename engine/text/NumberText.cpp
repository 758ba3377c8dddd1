// Sections: decimal digits of a value (exact and shortest), rounding, layout (general
// and fixed), the public formatters, parsing.
#include "engine/text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// A finite value as 0.DIGITS x 10^scale; digits has no leading or trailing zeros and is
// empty for zero.
struct Decimal {
    // Also kept when the value is zero, so that the layout step can decide whether to print "-0".
    bool negative = false;
    std::string digits;
    // 12.5 is "125" with scale 2, and 0.05 is "5" with scale -1.
    int scale = 0;
};

// ---- Decimal digits of a value ------------------------------------------------------

// Number of binary digits after the point in the exact value of |value|.
int FractionalBits(double value) {
    // Zero has no set bit, so the loop below would never end for it.
    if (value == 0.0) {
        return 0;
    }
    int exponent = 0;
    double mantissa = std::frexp(std::fabs(value), &exponent);
    // The mantissa lies in [0.5, 1), so scaling by 2^53 gives a whole number without loss, and
    // |value| equals bits x 2^lowest.
    auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    int lowest = exponent - 53;
    // Moves the lowest set bit down to place 0. For 0.75, lowest climbs from -53 to -2, giving two
    // fractional bits.
    while ((bits & 1u) == 0) {
        bits >>= 1;
        ++lowest;
    }
    return lowest < 0 ? -lowest : 0;
}

// Reads "[-]ddd[.ddd][e±dd]" as printed by to_chars into a Decimal.
Decimal ParsePrinted(const char* begin, const char* end) {
    Decimal decimal;
    const char* p = begin;
    if (p != end && *p == '-') {
        decimal.negative = true;
        ++p;
    }
    std::string digits;
    int pointPosition = -1;
    int exponent = 0;
    for (; p != end; ++p) {
        if (*p == '.') {
            pointPosition = static_cast<int>(digits.size());
        } else if (*p == 'e' || *p == 'E') {
            // from_chars does not accept a leading '+', so it is stepped over.
            std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, exponent);
            break;
        } else {
            digits.push_back(*p);
        }
    }
    if (pointPosition < 0) {
        pointPosition = static_cast<int>(digits.size());
    }
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        // All digits are zero: digits stays empty, but the sign read above is kept.
        return decimal;
    }
    size_t last = digits.find_last_not_of('0');
    decimal.digits = digits.substr(first, last - first + 1);
    // "1.25e-03" has one digit before the point and no leading zeros, so scale is 1 - 0 - 3 = -2,
    // that is 0.125 x 10^-2.
    decimal.scale = pointPosition - static_cast<int>(first) + exponent;
    return decimal;
}

// Every digit of the exact binary value.
Decimal ExactDecimal(double value) {
    // A double has at most 309 integer digits and 1074 fractional ones.
    char buffer[1500];
    // A value with n binary places needs no more than n decimal places, so this precision prints
    // it without any rounding.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed,
                                FractionalBits(value));
    return ParsePrinted(buffer, result.ptr);
}

template <typename T>
Decimal ShortestDecimal(T value) {
    char buffer[64];
    // Without a precision, to_chars prints the fewest digits that read back as the same T. The
    // type matters: 0.1f gives just "1" as a float, but many digits if widened to double first.
    auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return ParsePrinted(buffer, result.ptr);
}

// ---- Rounding ----------------------------------------------------------------------

// Keeps the first `keep` digits (keep may be 0 or negative: everything is dropped),
// rounding half away from zero.
void RoundDigits(Decimal& decimal, int keep) {
    if (keep >= static_cast<int>(decimal.digits.size())) {
        return;
    }
    // The first dropped digit alone decides, since a half always counts up in magnitude: 0.125 to
    // two decimals becomes 0.13.
    bool roundUp = keep >= 0 && decimal.digits[static_cast<size_t>(keep)] >= '5';
    if (keep <= 0) {
        // Only a first digit of 5 or more, right at the rounding place, can round up.
        if (keep == 0 && roundUp) {
            // 0.6 at no decimals has scale 0 and keep 0; its '6' rounds up to "1" with scale 1,
            // which is 1.
            decimal.digits.assign(1, '1');
            decimal.scale += 1;
        } else {
            decimal.digits.clear();
        }
        return;
    }
    decimal.digits.resize(static_cast<size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        // Carries through nines: "1996" cut to three digits is "199", becomes "200", and ends
        // below as "2" with the scale unchanged.
        while (i >= 0 && decimal.digits[static_cast<size_t>(i)] == '9') {
            decimal.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            // All nines carried over: 0.999 becomes 1.000, i.e. "1" one place up.
            decimal.digits.assign(1, '1');
            decimal.scale += 1;
            return;
        }
        ++decimal.digits[static_cast<size_t>(i)];
    }
    // Restores the rule that digits has no trailing zeros, which LayoutGeneral relies on as it
    // prints them as they stand.
    size_t last = decimal.digits.find_last_not_of('0');
    decimal.digits.resize(last == std::string::npos ? 0 : last + 1);
}

// ---- Layout ------------------------------------------------------------------------

std::string SpecialText(double value) {
    // Meant for non-finite values only; callers test with isfinite first, as a finite number would
    // come out as an infinity here.
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// Scientific when the exponent is below -5 or the point lies past maxDigits.
std::string LayoutGeneral(const Decimal& decimal, int maxDigits, bool keepNegativeZero) {
    std::string text;
    // Decides the sign of zero: FormatRoundTrip(-0.0) gives "-0", while FormatGeneral gives "0",
    // also for a negative zero.
    if (decimal.negative && (!decimal.digits.empty() || keepNegativeZero)) {
        text.push_back('-');
    }
    if (decimal.digits.empty()) {
        text.push_back('0');
        return text;
    }
    const std::string& digits = decimal.digits;
    int scale = decimal.scale;
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes "1E-05".
    if (scale > maxDigits || scale < -3) {
        text.push_back(digits[0]);
        if (digits.size() > 1) {
            text.push_back('.');
            text.append(digits, 1);
        }
        // The point moves from before the first digit to after it, which lowers the exponent by
        // one.
        int exponent = scale - 1;
        text.push_back('E');
        text.push_back(exponent < 0 ? '-' : '+');
        int magnitude = exponent < 0 ? -exponent : exponent;
        // Pads the exponent to at least two digits, as in "E+07"; longer ones such as "E+100" are
        // printed whole.
        if (magnitude < 10) {
            text.push_back('0');
        }
        text += std::to_string(magnitude);
        return text;
    }
    // Three plain cases: "5" with scale -1 gives "0.05", "12" with scale 4 gives "1200", and "125"
    // with scale 2 gives "12.5".
    if (scale <= 0) {
        text += "0.";
        text.append(static_cast<size_t>(-scale), '0');
        text += digits;
    } else if (static_cast<int>(digits.size()) <= scale) {
        text += digits;
        text.append(static_cast<size_t>(scale) - digits.size(), '0');
    } else {
        text.append(digits, 0, static_cast<size_t>(scale));
        text.push_back('.');
        text.append(digits, static_cast<size_t>(scale));
    }
    return text;
}

std::string LayoutFixed(const Decimal& decimal, int decimals) {
    std::string text;
    // A value that rounded to nothing loses its sign: -0.001 with two decimals prints "0.00".
    if (decimal.negative && !decimal.digits.empty()) {
        text.push_back('-');
    }
    const std::string& digits = decimal.digits;
    int scale = decimal.scale;
    // Places outside the stored digits read as '0', which supplies both leading and trailing
    // zeros: "5" with scale -1 and three decimals gives "0.050".
    auto digitAt = [&](int position) {  // position 0 is the first digit after the point
        int index = scale + position;
        return index >= 0 && index < static_cast<int>(digits.size())
                   ? digits[static_cast<size_t>(index)]
                   : '0';
    };
    if (digits.empty() || scale <= 0) {
        text.push_back('0');
    } else {
        // Runs over the integer places, so that digitAt sees indexes 0 to scale - 1.
        for (int position = -scale; position < 0; ++position) {
            text.push_back(digitAt(position));
        }
    }
    if (decimals > 0) {
        text.push_back('.');
        for (int position = 0; position < decimals; ++position) {
            text.push_back(digitAt(position));
        }
    }
    return text;
}

// ---- Parsing -----------------------------------------------------------------------

bool IsAsciiWhiteSpace(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Narrows the view without copying; text of white space alone ends up empty.
std::string_view TrimAscii(std::string_view text) {
    while (!text.empty() && IsAsciiWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only text is folded to lower case, so word must be given in lower case already.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    text = TrimAscii(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Needs a digit right after the one optional sign, which refuses "", "-" and "+-5".
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    // Read the magnitude unsigned so that the most negative value parses too.
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned magnitude = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The pointer test refuses anything left over, such as "12a" or "1.5"; the error code reports
    // a magnitude too large even for Unsigned.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    // For int the limit is 2147483647, or 2147483648 after a minus sign.
    Unsigned limit = static_cast<Unsigned>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
    if (magnitude > limit) {
        return std::nullopt;
    }
    if (negative) {
        // Negates in unsigned arithmetic, which wraps by definition; negating the most negative
        // value's magnitude as a T would overflow.
        return static_cast<T>(Unsigned(0) - magnitude);
    }
    return static_cast<T>(magnitude);
}

// Whether well-formed digits that from_chars found out of range overflow (rather than
// underflow): compares the decimal exponent of the first significant digit with 0.
bool Overflows(std::string_view number) {
    // Becomes the scale of the number without its exponent part: "123.4" gives 3 and "0.001" gives
    // -2.
    long long pointShift = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    size_t i = 0;
    for (; i < number.size(); ++i) {
        char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0' && !seenSignificant) {
                seenSignificant = true;
            }
            if (seenSignificant && !seenPoint) {
                ++pointShift;
            } else if (!seenSignificant && seenPoint) {
                --pointShift;
            }
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        std::string_view rest = number.substr(i + 1);
        bool negativeExponent = !rest.empty() && rest.front() == '-';
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            rest.remove_prefix(1);
        }
        for (char c : rest) {
            // Stops taking digits once the exponent is huge, so a very long one cannot overflow;
            // its sign still settles the answer.
            exponent = exponent < 100000000 ? exponent * 10 + (c - '0') : exponent;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    // "1e400" gives 1 + 400 and overflows; "1e-400" gives 1 - 400 and underflows.
    return pointShift + exponent > 0;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
    text = TrimAscii(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Matching these words, in any letter case, lets the output of SpecialText be parsed back.
    if (EqualsIgnoringCase(text, "infinity")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (EqualsIgnoringCase(text, "nan")) {
        // A sign before "nan" is accepted but has no effect.
        return std::numeric_limits<T>::quiet_NaN();
    }
    // from_chars itself would also take "inf", "nan(...)" and hex; only plain decimal
    // text gets this far.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
        return std::nullopt;
    }
    T value{};
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Tested before the range error: for an out-of-range number the pointer still marks where it
    // ended, so "1e999x" is refused rather than read as infinity.
    if (result.ptr != end) {
        return std::nullopt;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves value alone when out of range, so the result is chosen here: infinity
        // for too large, zero for too small.
        value = Overflows(text) ? std::numeric_limits<T>::infinity() : T(0);
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    // Negating last gives "-0" and a negative underflow a negative zero.
    return negative ? -value : value;
}

void CheckRange(int value, int max, const char* what) {
    if (value < 0 || value > max) {
        throw std::invalid_argument(std::string(what) + " must be 0 to " + std::to_string(max) +
                                    ", got " + std::to_string(value));
    }
}

}  // namespace

// ---- Public formatters -------------------------------------------------------------

std::string NumberText::FormatRoundTrip(float value) {
    if (!std::isfinite(value)) {
        return SpecialText(value);
    }
    Decimal decimal = ShortestDecimal(value);
    // Allows at least 7 places before switching to scientific: 16777216 needs 8 digits and stays
    // plain, while 1e7 has one digit but scale 8 and prints "1E+07".
    int maxDigits = std::max(static_cast<int>(decimal.digits.size()), 7);
    return LayoutGeneral(decimal, maxDigits, true);
}

std::string NumberText::FormatRoundTrip(double value) {
    if (!std::isfinite(value)) {
        return SpecialText(value);
    }
    Decimal decimal = ShortestDecimal(value);
    // The same rule with 15 places: 1e14 prints in full, 1e15 as "1E+15".
    int maxDigits = std::max(static_cast<int>(decimal.digits.size()), 15);
    return LayoutGeneral(decimal, maxDigits, true);
}

std::string NumberText::FormatGeneral(double value, int precision) {
    if (precision < 1 || precision > 99) {
        throw std::invalid_argument("precision must be 1 to 99, got " + std::to_string(precision));
    }
    if (!std::isfinite(value)) {
        return SpecialText(value);
    }
    Decimal decimal = ExactDecimal(value);
    // Precision counts significant digits and also limits the plain layout: 1234.5 at precision 2
    // is cut to "12" with scale 4 and prints "1.2E+03".
    RoundDigits(decimal, precision);
    return LayoutGeneral(decimal, precision, false);
}

std::string NumberText::FormatFixed(double value, int decimals) {
    // Checked before the special values, so a bad count throws even for NaN.
    CheckRange(decimals, 99, "decimals");
    if (!std::isfinite(value)) {
        return SpecialText(value);
    }
    Decimal decimal = ExactDecimal(value);
    // scale digits stand before the point, so this sum is the number to keep. Rounding sees the
    // exact binary value: 2.675 is stored slightly below that, so two decimals give "2.67".
    RoundDigits(decimal, decimal.scale + decimals);
    return LayoutFixed(decimal, decimals);
}

// ---- Public parsers ----------------------------------------------------------------

std::optional<int> NumberText::ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}

std::optional<int64_t> NumberText::ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

namespace {
template <typename T>
bool Assign(const std::optional<T>& parsed, T& value) {
    if (!parsed) {
        return false;
    }
    // Reached only on success, so a failed TryParse leaves the caller's value untouched.
    value = *parsed;
    return true;
}
}  // namespace

bool NumberText::TryParse(std::string_view text, int& value) {
    return Assign(ParseInt(text), value);
}
bool NumberText::TryParse(std::string_view text, int64_t& value) {
    return Assign(ParseInt64(text), value);
}
bool NumberText::TryParse(std::string_view text, float& value) {
    return Assign(ParseFloat(text), value);
}
bool NumberText::TryParse(std::string_view text, double& value) {
    return Assign(ParseDouble(text), value);
}

}  // namespace engine
