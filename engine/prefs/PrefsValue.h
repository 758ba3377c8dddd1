#pragma once
// One stored setting: an int, a float or a string, and the type code it has on disk.
#include <bit>
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;

// Codes of the `type` column. Never renumber: files written by older builds carry them.
enum class PrefsType : int { Int = 1, Float = 2, String = 3 };

inline PrefsType TypeOf(const PrefsValue& value) {
    switch (value.index()) {
        case 0:
            return PrefsType::Int;
        case 1:
            return PrefsType::Float;
        default:
            return PrefsType::String;
    }
}

// Same type and same bits: NaN equals itself, 0 and -0 differ, so an unchanged Set is
// recognised without losing a distinct float.
inline bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace engine
