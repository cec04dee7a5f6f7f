#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Instants are kept and exchanged in UTC, as ISO 8601 text with milliseconds
// ("2025-01-31T08:15:00.000Z"); that text also sorts in time order in the database.
namespace boltwise::time {

using Instant = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

Instant now();
std::string to_iso8601(Instant instant);
std::optional<Instant> from_iso8601(const std::string& text);
long long to_unix_seconds(Instant instant);

// Calendar days travel as "YYYY-MM-DD", which also sorts in time order.
using Day = std::chrono::year_month_day;

// The day `text` names, when it is exactly "YYYY-MM-DD" and a real date.
std::optional<Day> parse_day(std::string_view text);
std::string to_day_text(Day day);
// Today in UTC.
Day today();

} // namespace boltwise::time
