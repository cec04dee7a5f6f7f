/*
 * Time helpers: instants are system_clock points at millisecond precision, written and read as
 * "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC, and days are plain calendar dates. now() truncates to
 * milliseconds, so an instant survives a round trip through to_iso8601 and from_iso8601 unchanged.
 * parse_day checks the exact shape and the calendar validity of the date.
 */
#include "time/clock.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace boltwise::time {

Instant now() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now());
}

std::string to_iso8601(Instant instant) {
    const auto since_epoch = instant.time_since_epoch();
    // floor rather than truncation keeps the milliseconds positive before the epoch. For example,
    // -1500 ms gives -2 s plus 500 ms, written "1969-12-31T23:59:58.500Z".
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since_epoch);
    const auto millis = (since_epoch - seconds).count();
    const std::time_t t = seconds.count();
    std::tm utc{};
    // gmtime_r fills a caller-owned tm, so concurrent calls do not share a buffer.
    gmtime_r(&t, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::optional<Instant> from_iso8601(const std::string& text) {
    std::tm utc{};
    int millis = 0;
    // All seven numbers must convert, including the milliseconds, so "2025-01-31T08:15:00Z" is
    // refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &utc.tm_year, &utc.tm_mon,
                    &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &millis) != 7) {
        return std::nullopt;
    }
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm reads the fields as UTC and normalises out-of-range values instead of rejecting them.
    const auto seconds = std::chrono::seconds{timegm(&utc)};
    return Instant{std::chrono::duration_cast<std::chrono::milliseconds>(seconds) +
                   std::chrono::milliseconds{millis}};
}

long long to_unix_seconds(Instant instant) {
    return std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch()).count();
}

std::optional<Day> parse_day(std::string_view text) {
    const auto digits = [&](std::size_t from, std::size_t count) {
        return std::all_of(text.begin() + from, text.begin() + from + count,
                           [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    // The length and digit checks come first, so the from_chars calls below always have digits to
    // read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(0, 4) || !digits(5, 2) ||
        !digits(8, 2)) {
        return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        std::from_chars(text.data() + from, text.data() + from + count, value);
        return value;
    };
    const Day day{std::chrono::year{number(0, 4)},
                  std::chrono::month{static_cast<unsigned>(number(5, 2))},
                  std::chrono::day{static_cast<unsigned>(number(8, 2))}};
    // ok() rejects impossible dates such as "2025-02-30", even though their shape passed.
    return day.ok() ? std::optional{day} : std::nullopt;
}

std::string to_day_text(Day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

Day today() {
    // The current UTC calendar day, taken straight from system_clock.
    return Day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

} // namespace boltwise::time
