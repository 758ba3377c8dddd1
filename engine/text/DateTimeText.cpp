/*
 * Formats a time point in two steps: Broken splits it into calendar fields, in local time or UTC,
 * and Print puts those fields into one of three patterns. The patterns take the same six integers
 * in the same order, year to second, so one Print serves them all.
 */
#include "engine/text/DateTimeText.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

std::tm Broken(DateTimeText::TimePoint time, bool local) {
    // Whole seconds, rounded down also before 1970.
    auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    // Half a second before 1970 floors to -1, which is 23:59:59 of the day before in UTC;
    // truncation would give 00:00:00.
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (local) {
        localtime_r(&t, &parts);
    } else {
        gmtime_r(&t, &parts);
    }
    return parts;
}

std::string Print(const char* pattern, const std::tm& parts) {
    char buffer[64];
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    int length =
        std::snprintf(buffer, sizeof(buffer), pattern, parts.tm_year + 1900, parts.tm_mon + 1,
                      parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

constexpr const char* kReadable = "%04d-%02d-%02d %02d:%02d:%02d";
constexpr const char* kCompact = "%04d%02d%02d_%02d%02d%02d";
constexpr const char* kIso8601 = "%04d-%02d-%02dT%02d:%02d:%02dZ";

}  // namespace

std::string DateTimeText::FormatLocal(TimePoint time) {
    return Print(kReadable, Broken(time, true));
}
std::string DateTimeText::FormatUtc(TimePoint time) {
    return Print(kReadable, Broken(time, false));
}
std::string DateTimeText::FormatCompactLocal(TimePoint time) {
    return Print(kCompact, Broken(time, true));
}
std::string DateTimeText::FormatCompactUtc(TimePoint time) {
    return Print(kCompact, Broken(time, false));
}
std::string DateTimeText::FormatIso8601Utc(TimePoint time) {
    return Print(kIso8601, Broken(time, false));
}

}  // namespace engine
