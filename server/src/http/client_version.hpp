#pragma once

#include <compare>
#include <optional>
#include <string>

namespace boltwise::http {

// A client version "MAJOR.MINOR.PATCH"; a suffix after "-" or "+" is ignored.
struct Version {
    int major = 0;
    int minor = 0;
    int patch = 0;

    static std::optional<Version> parse(const std::string& text);
    auto operator<=>(const Version&) const = default;
};

// Throws 426 UPGRADE_REQUIRED with details.minVersion when `header` (the request's
// X-App-Version) names an older or unreadable version. No header: not an app, let in.
void require_client_version(const std::string& header, const std::string& minimum);

} // namespace boltwise::http
