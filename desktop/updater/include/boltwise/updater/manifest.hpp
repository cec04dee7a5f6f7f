#pragma once

#include "boltwise/updater/error.hpp"
#include "boltwise/updater/version.hpp"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace boltwise::updater {

/// Where one platform's release archive is and how it was signed.
struct Release {
    std::string url;
    std::string signature; ///< Base64 of the archive's minisign signature file
};

/// The update server's answer. Fields it does not know are ignored.
struct Manifest {
    Version version;
    std::optional<std::string> notes;
    std::optional<std::chrono::sys_time<std::chrono::nanoseconds>> pub_date;
    /// The `platforms` object, when present; the top-level release is then ignored.
    std::optional<nlohmann::json> platforms;
    std::optional<Release> release;
    nlohmann::json raw;

    /// The release for a platform key such as "linux-x86_64".
    [[nodiscard]] Result<Release> release_for(std::string_view platform_key) const;
};

/// Reads a manifest. Failures are `invalid_manifest` with a message naming the field.
Result<Manifest> parse_manifest(std::string_view body);

/// RFC 3339 date-time to an instant; on failure, says what is wrong.
std::expected<std::chrono::sys_time<std::chrono::nanoseconds>, std::string>
parse_rfc3339(std::string_view text);

/// An instant as RFC 3339 text in UTC, e.g. "2026-12-15T06:00:00Z" (fraction only when set).
std::string format_rfc3339(std::chrono::sys_time<std::chrono::nanoseconds> instant);

} // namespace boltwise::updater
