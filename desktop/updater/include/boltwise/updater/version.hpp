#pragma once

#include <compare>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace boltwise::updater {

/// A semantic version (semver.org 2.0.0). Build metadata is kept but plays no part in
/// the order, so "1.0.0+a" and "1.0.0+b" are equal.
struct Version {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> pre_release; ///< dot-separated identifiers after "-"
    std::string build;                    ///< after "+", without it

    /// Strict parse: three numbers without leading zeros, optional pre-release and build.
    /// On failure, says what is wrong.
    static std::expected<Version, std::string> parse(std::string_view text);

    [[nodiscard]] std::string to_string() const;

    friend std::strong_ordering operator<=>(const Version& left, const Version& right);
    friend bool operator==(const Version& left, const Version& right) {
        return (left <=> right) == 0;
    }
};

} // namespace boltwise::updater
