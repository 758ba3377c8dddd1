#pragma once
// Dates and times as text, in local time or UTC:
//   Format...        "2024-03-09 14:05:07"
//   FormatCompact... "20240309_140507" (file names)
//   FormatIso8601Utc "2024-03-09T14:05:07Z"
#include <chrono>
#include <string>

namespace engine {

class DateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static std::string FormatLocal(TimePoint time);
    static std::string FormatUtc(TimePoint time);
    static std::string FormatCompactLocal(TimePoint time);
    static std::string FormatCompactUtc(TimePoint time);
    static std::string FormatIso8601Utc(TimePoint time);
};

}  // namespace engine
