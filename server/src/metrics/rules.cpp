/*
 * Parses and checks a metrics period, and computes percent trends. The two bounds are read
 * independently, and every problem is gathered into one list. The list is thrown as a single
 * validation error, so one response can name both fields. make_trend rounds the percent change to
 * one decimal and derives the direction from the sign of the rounded value.
 */
#include "metrics/rules.hpp"

#include "errors/api_error.hpp"

#include <cmath>
#include <optional>
#include <vector>

namespace boltwise::metrics {
namespace {

// A plain day is tried first and means midnight UTC of that day. Any other text must be a full
// instant with milliseconds.
std::optional<time::Instant> read_instant(const std::string& text) {
    if (const auto day = time::parse_day(text)) {
        return time::Instant{std::chrono::sys_days{*day}.time_since_epoch()};
    }
    // The round trip refuses what the parser would bend, such as a 13th month.
    const auto instant = time::from_iso8601(text);
    // For example, with "2025-13-01T00:00:00.000Z", timegm rolls the month into January of the
    // next year, so the rewritten text differs and the value is refused.
    if (instant && time::to_iso8601(*instant) == text) {
        return instant;
    }
    return std::nullopt;
}

std::optional<time::Instant> read_bound(std::vector<FieldIssue>& issues, const std::string& name,
                                        const std::string& text, const std::string& code) {
    // Empty text gets the _REQUIRED code; non-empty text that fails to parse gets _INVALID.
    if (text.empty()) {
        issues.push_back({name, code + "_REQUIRED"});
        return std::nullopt;
    }
    const auto instant = read_instant(text);
    if (!instant) {
        issues.push_back({name, code + "_INVALID"});
    }
    return instant;
}

} // namespace

Period read_period(const std::string& start_date, const std::string& end_date) {
    std::vector<FieldIssue> issues;
    const auto start = read_bound(issues, "startDate", start_date, "ERR_START_DATE");
    const auto end = read_bound(issues, "endDate", end_date, "ERR_END_DATE");
    // The order check runs only when both bounds were read. An end equal to the start is accepted.
    if (start && end && *end < *start) {
        issues.push_back({"endDate", "ERR_END_DATE_BEFORE_START"});
    }
    if (!issues.empty()) {
        throw ApiError::validation(issues);
    }
    // Both optionals are set here, since a missing one would have added an issue and thrown.
    return {*start, *end};
}

Trend make_trend(double current, double previous) {
    Trend trend{.current = current, .previous = previous};
    if (previous == 0) {
        trend.change = current > 0 ? 100 : current < 0 ? -100 : 0;
    } else {
        // Dividing by the absolute value of `previous` keeps the sign of the change. For example,
        // 150 against 120 gives round(250)/10 = 25.0, and -25 against -50 gives 50.0 (Up). For 1
        // against 3, -666.67 rounds to -667, giving -66.7.
        trend.change = std::round((current - previous) / std::abs(previous) * 1000) / 10;
    }
    trend.direction = trend.change > 0   ? Direction::Up
                      : trend.change < 0 ? Direction::Down
                                         : Direction::Neutral;
    return trend;
}

} // namespace boltwise::metrics
