/*
 * Turns booleans, enumeration names, dates and time spans into values the settings can hold, and
 * back. A setter formats its value and stores it; a getter fetches the text, parses it and falls
 * back to the caller's default. The parsers share one cursor, `at`, which small helpers move
 * forward as they accept characters, and a text counts as read only when the cursor stops exactly
 * at its end. Dates and spans are counted in whole 100 ns ticks, with no floating point on the
 * way.
 */
#include "game/foundation/PrefsUtil.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace blockbox {

using namespace std::chrono;
using engine::PlayerPrefs;

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;

// Reads exactly `digits` decimal digits at `at`.
bool Digits(const std::string& text, std::size_t& at, std::size_t digits, std::int64_t& value) {
    if (at + digits > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    // The cursor moves only once all digits are accepted, so a failed read leaves it in place,
    // though `value` may hold a partial number.
    at += digits;
    return true;
}

// Reads one to seven fraction digits as ticks.
bool Fraction(const std::string& text, std::size_t& at, std::int64_t& ticks) {
    std::size_t count = 0;
    ticks = 0;
    // Stops after seven digits; an eighth stays unread and makes both parsers reject the text.
    while (at < text.size() && count < 7 && text[at] >= '0' && text[at] <= '9') {
        ticks = ticks * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    if (count == 0) {
        return false;
    }
    // Pads to seven places: ".5" reads as 5 and becomes 5000000 ticks, half a second.
    for (; count < 7; ++count) {
        ticks *= 10;
    }
    return true;
}

// Steps past `c` only when it is next, so the same call serves for required marks and for optional
// ones such as the fraction's dot.
bool Expect(const std::string& text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

}  // namespace

void PrefsUtil::SetBool(const std::string& key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PrefsUtil::GetBool(const std::string& key, bool defaultValue) {
    // Asks for the key first, since GetInt's fallback of 0 could not be told from a stored false.
    if (!PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    return PlayerPrefs::GetInt(key, 0) != 0;
}

void PrefsUtil::SetEnumName(const std::string& key, const std::string& name) {
    PlayerPrefs::SetString(key, name);
}

std::string PrefsUtil::GetEnumName(const std::string& key) {
    return PlayerPrefs::GetString(key, "");
}

void PrefsUtil::LogUnreadable(const std::string& key, const char* what) {
    engine::Debug::LogError("PrefsUtil: the setting '" + key + "' is not " + what +
                            "; using the default");
}

std::string PrefsUtil::FormatDateTime(DateTime value) {
    // Floor rounds towards the past, so a moment before 1970 still leaves a time of day of zero or
    // more; rounding towards zero would give negative hours there.
    const auto day = floor<days>(value);
    const year_month_day date(sys_days(day.time_since_epoch()));
    const std::int64_t ticks = (value - day).count();
    const std::int64_t seconds = ticks / kTicksPerSecond;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lldZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(ticks % kTicksPerSecond));
    return text;
}

std::optional<PrefsUtil::DateTime> PrefsUtil::ParseDateTime(const std::string& text) {
    std::size_t at = 0;
    std::int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, fraction = 0;
    if (!Digits(text, at, 4, y) || !Expect(text, at, '-') || !Digits(text, at, 2, mo) ||
        !Expect(text, at, '-') || !Digits(text, at, 2, d) || !Expect(text, at, 'T') ||
        !Digits(text, at, 2, h) || !Expect(text, at, ':') || !Digits(text, at, 2, mi) ||
        !Expect(text, at, ':') || !Digits(text, at, 2, s)) {
        return std::nullopt;
    }
    // The fraction may be missing, but a dot with no digit after it fails.
    if (Expect(text, at, '.') && !Fraction(text, at, fraction)) {
        return std::nullopt;
    }
    const year_month_day date{year(static_cast<int>(y)), month(static_cast<unsigned>(mo)),
                              day(static_cast<unsigned>(d))};
    // Checked before the conversion to a day count: ok() turns down dates such as 30 February, and
    // a seconds value of 60 is refused too.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    // UTC ("Z") and texts without a zone as they are; an offset is taken back to UTC.
    std::int64_t offsetMinutes = 0;
    if (at < text.size() && !Expect(text, at, 'Z')) {
        // The sign is noted before Expect consumes it.
        const bool behind = at < text.size() && text[at] == '-';
        std::int64_t oh = 0, om = 0;
        if (!(Expect(text, at, '+') || Expect(text, at, '-')) || !Digits(text, at, 2, oh) ||
            !Expect(text, at, ':') || !Digits(text, at, 2, om)) {
            return std::nullopt;
        }
        offsetMinutes = (behind ? -1 : 1) * (oh * 60 + om);
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    // Subtracting the offset gives UTC: 14:00 at +02:00 is 120 minutes ahead and becomes 12:00.
    DateTime result = time_point_cast<Ticks>(sys_days(date)) + hours(h) + minutes(mi) + seconds(s) +
                      Ticks(fraction) - minutes(offsetMinutes);
    return result;
}

std::string PrefsUtil::FormatTimeSpan(Ticks value) {
    std::string text;
    std::int64_t ticks = value.count();
    // The sign is written once and taken off first, so the divisions and remainders below work on
    // the magnitude.
    if (ticks < 0) {
        text += '-';
        ticks = -ticks;
    }
    // 93784 seconds, for example, is 1 day with 7384 seconds over, written "1.02:03:04".
    const std::int64_t totalSeconds = ticks / kTicksPerSecond;
    const std::int64_t dayCount = totalSeconds / 86400;
    char part[64];
    if (dayCount > 0) {
        std::snprintf(part, sizeof part, "%lld.", static_cast<long long>(dayCount));
        text += part;
    }
    std::snprintf(
        part, sizeof part, "%02lld:%02lld:%02lld", static_cast<long long>(totalSeconds / 3600 % 24),
        static_cast<long long>(totalSeconds / 60 % 60), static_cast<long long>(totalSeconds % 60));
    text += part;
    if (const std::int64_t fraction = ticks % kTicksPerSecond; fraction != 0) {
        std::snprintf(part, sizeof part, ".%07lld", static_cast<long long>(fraction));
        text += part;
    }
    return text;
}

std::optional<PrefsUtil::Ticks> PrefsUtil::ParseTimeSpan(const std::string& text) {
    std::size_t at = 0;
    const bool negative = Expect(text, at, '-');
    std::int64_t dayCount = 0;
    // Days, when a dot comes before the first colon.
    const std::size_t colon = text.find(':', at);
    const std::size_t dot = text.find('.', at);
    // In "1.02:03:04.5" the first dot precedes the first colon and ends the days; in "02:03:04.5"
    // it comes later and belongs to the fraction.
    if (dot != std::string::npos && colon != std::string::npos && dot < colon) {
        if (!Digits(text, at, dot - at, dayCount) || dot == 0 || !Expect(text, at, '.')) {
            return std::nullopt;
        }
    }
    std::int64_t h = 0, m = 0, s = 0, fraction = 0;
    if (!Digits(text, at, 2, h) || !Expect(text, at, ':') || !Digits(text, at, 2, m) ||
        !Expect(text, at, ':') || !Digits(text, at, 2, s)) {
        return std::nullopt;
    }
    if (Expect(text, at, '.') && !Fraction(text, at, fraction)) {
        return std::nullopt;
    }
    if (at != text.size() || h > 23 || m > 59 || s > 59) {
        return std::nullopt;
    }
    // The sign is applied last, to the whole sum, so that days, time and fraction all count the
    // same way.
    const std::int64_t ticks =
        ((dayCount * 86400 + h * 3600 + m * 60 + s) * kTicksPerSecond + fraction) *
        (negative ? -1 : 1);
    return Ticks(ticks);
}

void PrefsUtil::SetDateTime(const std::string& key, DateTime value) {
    PlayerPrefs::SetString(key, FormatDateTime(value));
}

PrefsUtil::DateTime PrefsUtil::GetDateTime(const std::string& key, DateTime defaultValue) {
    // A missing key and a stored empty text both end in the default without a log; only text that
    // fails to parse is logged.
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) {
        return defaultValue;
    }
    if (auto parsed = ParseDateTime(text)) {
        return *parsed;
    }
    LogUnreadable(key, "a date");
    return defaultValue;
}

void PrefsUtil::SetTimeSpan(const std::string& key, Ticks value) {
    PlayerPrefs::SetString(key, FormatTimeSpan(value));
}

PrefsUtil::Ticks PrefsUtil::GetTimeSpan(const std::string& key, Ticks defaultValue) {
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) {
        return defaultValue;
    }
    if (auto parsed = ParseTimeSpan(text)) {
        return *parsed;
    }
    LogUnreadable(key, "a time span");
    return defaultValue;
}

}  // namespace blockbox
