/*
 * Reads and writes RFC 3339 timestamps as nanosecond UTC time points. parse_rfc3339 checks the
 * date and time fields at fixed positions with read_number and is_char. It then reads an optional
 * fraction and a required Z or numeric offset, rejects any trailing text, and subtracts the offset
 * so the result is UTC. format_rfc3339 always writes UTC with a trailing Z, and a fraction only
 * when it is nonzero, with trailing zeros trimmed.
 */
#include "boltwise/updater/manifest.hpp"

#include <cstdio>

namespace boltwise::updater {
namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits at `at`.
std::optional<int> read_number(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        // At most four digits are read, so the value stays at or below 9999.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool is_char(std::string_view text, std::size_t at, std::string_view allowed) {
    // Positions past the end are never a match, so callers need no separate length check.
    return at < text.size() && allowed.find(text[at]) != std::string_view::npos;
}

} // namespace

std::expected<sys_time<nanoseconds>, std::string> parse_rfc3339(std::string_view text) {
    const auto shape_error = [] {
        return std::unexpected(std::string("expected a date-time such as 2026-01-31T09:30:00Z or "
                                           "2026-01-31T09:30:00+01:00"));
    };
    // YYYY-MM-DDTHH:MM:SS
    const auto year = read_number(text, 0, 4);
    const auto month = read_number(text, 5, 2);
    const auto day = read_number(text, 8, 2);
    const auto hour = read_number(text, 11, 2);
    const auto minute = read_number(text, 14, 2);
    const auto second = read_number(text, 17, 2);
    // All fields are read first and checked together; the date and time may be separated by 'T',
    // 't' or a space.
    if (!year || !month || !day || !hour || !minute || !second || !is_char(text, 4, "-") ||
        !is_char(text, 7, "-") || !is_char(text, 10, "Tt ") || !is_char(text, 13, ":") ||
        !is_char(text, 16, ":")) {
        return shape_error();
    }
    const year_month_day date{std::chrono::year{*year}, std::chrono::month(*month),
                              std::chrono::day(*day)};
    // Rejects dates such as 2026-02-30 that have the right shape but do not exist.
    if (!date.ok()) {
        return std::unexpected(std::string("no such calendar day"));
    }
    if (*hour > 23 || *minute > 59 || *second > 60) {
        return std::unexpected(std::string("the time of day is out of range"));
    }
    std::size_t at = 19;
    nanoseconds fraction{0};
    if (is_char(text, at, ".")) {
        ++at;
        const std::size_t first = at;
        // The first fraction digit is worth 100,000,000 ns. Example: ".25" adds 2×100,000,000 +
        // 5×10,000,000 = 250,000,000 ns; after nine digits the scale reaches 0.
        std::int64_t scale = 100'000'000;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            fraction += nanoseconds((text[at] - '0') * scale); // digits past 9 are dropped
            scale /= 10;
            ++at;
        }
        if (at == first) {
            return std::unexpected(std::string("the fraction of a second has no digits"));
        }
    }
    minutes offset{0};
    if (is_char(text, at, "Zz")) {
        ++at;
    } else if (is_char(text, at, "+-")) {
        const int sign = text[at] == '-' ? -1 : 1;
        // The offset hours sit at at+1, the colon at at+3 and the minutes at at+4, so the sign and
        // HH:MM take six characters.
        const auto offset_hours = read_number(text, at + 1, 2);
        const auto offset_minutes = read_number(text, at + 4, 2);
        if (!offset_hours || !offset_minutes || !is_char(text, at + 3, ":") || *offset_hours > 23 ||
            *offset_minutes > 59) {
            return std::unexpected(std::string("the UTC offset must be written +HH:MM or -HH:MM"));
        }
        // Example: "+01:00" gives 60 minutes, and subtracting it turns 09:30 local into 08:30 UTC.
        offset = sign * (hours(*offset_hours) + minutes(*offset_minutes));
        at += 6;
    } else {
        return std::unexpected(std::string("the UTC offset (Z or +HH:MM) is missing"));
    }
    if (at != text.size()) {
        return std::unexpected(std::string("unexpected text after the UTC offset"));
    }
    // A leap second (:60) counts as the next second's start.
    return sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second) + fraction - offset;
}

std::string format_rfc3339(sys_time<nanoseconds> instant) {
    // floor rounds down for instants before 1970 too, so the time of day is never negative.
    const auto day = floor<days>(instant);
    const year_month_day date(day);
    const hh_mm_ss time(instant - day);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(time.hours().count()),
                  static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    std::string text = buffer;
    if (const auto nanos = time.subseconds().count(); nanos != 0) {
        // Example: 500,000,000 ns prints ".500000000" and is trimmed to ".5"; a nonzero value
        // always keeps at least one digit after the dot.
        std::snprintf(buffer, sizeof buffer, ".%09lld", static_cast<long long>(nanos));
        std::string fraction = buffer;
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += fraction;
    }
    return text + 'Z';
}

} // namespace boltwise::updater
