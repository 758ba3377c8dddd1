#pragma once
// Plain settings for booleans, enumeration values, dates and time spans:
//
//   bool       int 1 or 0 (any non-zero int reads as true; a missing key as the default)
//   enum       the value's name
//   date-time  UTC in the round-trip form "2024-03-09T14:05:07.1234567Z" (100 ns steps)
//   time span  "[-][d.]hh:mm:ss[.fffffff]"
//
// A stored text that does not read is logged and gives the default.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>

namespace blockbox {

class PrefsUtil {
public:
    PrefsUtil() = delete;

    // Dates and spans keep 100 ns steps.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);

    // Enumerations are stored by name: `names[i]` is the name of the value i.
    template <class E, std::size_t N>
    static void SetEnum(const std::string& key, E value, const std::array<const char*, N>& names) {
        SetEnumName(key, names.at(static_cast<std::size_t>(value)));
    }
    template <class E, std::size_t N>
    static E GetEnum(const std::string& key, const std::array<const char*, N>& names,
                     E defaultValue) {
        const std::string name = GetEnumName(key);
        if (name.empty()) {
            return defaultValue;
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (name == names[i]) {
                return static_cast<E>(i);
            }
        }
        LogUnreadable(key, "a value name");
        return defaultValue;
    }

    static void SetDateTime(const std::string& key, DateTime value);
    static DateTime GetDateTime(const std::string& key, DateTime defaultValue);
    static void SetTimeSpan(const std::string& key, Ticks value);
    static Ticks GetTimeSpan(const std::string& key, Ticks defaultValue);

    // The stored texts.
    static std::string FormatDateTime(DateTime value);
    static std::optional<DateTime> ParseDateTime(const std::string& text);
    static std::string FormatTimeSpan(Ticks value);
    static std::optional<Ticks> ParseTimeSpan(const std::string& text);

private:
    static void SetEnumName(const std::string& key, const std::string& name);
    static std::string GetEnumName(const std::string& key);
    static void LogUnreadable(const std::string& key, const char* what);
};

}  // namespace blockbox
