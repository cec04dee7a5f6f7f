#pragma once

#include <chrono>
#include <optional>
#include <string>

// Instants are kept and exchanged in UTC, as ISO 8601 text with milliseconds
// ("2025-01-31T08:15:00.000Z"); that text also sorts in time order in the database.
namespace boltwise::time {

using Instant = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

Instant now();
std::string to_iso8601(Instant instant);
std::optional<Instant> from_iso8601(const std::string& text);
long long to_unix_seconds(Instant instant);

} // namespace boltwise::time
