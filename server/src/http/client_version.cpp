/*
 * Parses semantic versions and refuses clients older than the minimum.
 */
#include "http/client_version.hpp"

#include "errors/api_error.hpp"

#include <charconv>

namespace boltwise::http {

std::optional<Version> Version::parse(const std::string& text) {
    // "2.10.3-beta" is read as 2.10.3; everything from the first "-" or "+" on is ignored.
    const auto end = text.find_first_of("-+");
    const std::string_view numbers{text.data(), end == std::string::npos ? text.size() : end};
    Version version;
    int* parts[] = {&version.major, &version.minor, &version.patch};
    const char* at = numbers.data();
    const char* last = numbers.data() + numbers.size();
    for (std::size_t i = 0; i != 3; ++i) {
        const auto [next, error] = std::from_chars(at, last, *parts[i]);
        // Overflow, or a part without leading digits, gives no version.
        if (error != std::errc{} || *parts[i] < 0) {
            return std::nullopt;
        }
        at = next;
        if (i < 2) {
            if (at == last || *at != '.') {
                return std::nullopt;
            }
            ++at;
        }
    }
    return at == last ? std::optional{version} : std::nullopt;
}

void require_client_version(const std::string& header, const std::string& minimum) {
    // A request without the header is never refused.
    if (header.empty()) {
        return;
    }
    const auto given = Version::parse(header);
    const auto lowest = Version::parse(minimum);
    if (lowest && given && *given >= *lowest) {
        return;
    }
    // An unparsable header, or an unparsable minimum, also gets 426, with the minimum in details.
    throw ApiError{ErrorType::UpgradeRequired, "ERR_UPGRADE_REQUIRED", {{"minVersion", minimum}}};
}

} // namespace boltwise::http
