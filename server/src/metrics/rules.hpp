#pragma once

#include "time/clock.hpp"

#include <string>

namespace boltwise::metrics {

// The period a metric covers.
struct Period {
    time::Instant start;
    time::Instant end;
};

// Reads `startDate` and `endDate`: each a day ("YYYY-MM-DD", from its midnight
// UTC) or an instant as the service writes them ("2025-01-31T08:15:00.000Z").
// 400 VALIDATION when one is missing or unreadable ("ERR_START_DATE_REQUIRED",
// "ERR_END_DATE_INVALID"…) or when the end comes before the start
// ("ERR_END_DATE_BEFORE_START").
Period read_period(const std::string& start_date, const std::string& end_date);

enum class Direction { Up, Down, Neutral };

// A figure of the period beside the same figure of the period just before it.
struct Trend {
    double current = 0;
    double previous = 0;
    double change = 0; // percent, one decimal
    Direction direction = Direction::Neutral;
};

// The change from `previous` to `current` in percent: 100 when `previous` is 0
// and `current` is not (-100 when it is negative), 0 when both are 0.
Trend make_trend(double current, double previous);

} // namespace boltwise::metrics
