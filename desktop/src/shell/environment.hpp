#pragma once

namespace boltwise::shell {

// BOLTWISE_DEBUG, set to any valid text (even empty), opens the web inspector.
// `value` is the raw variable as the process got it, or null when unset.
bool inspector_requested(const char* value);

inline constexpr const char* debug_variable = "BOLTWISE_DEBUG";

} // namespace boltwise::shell
