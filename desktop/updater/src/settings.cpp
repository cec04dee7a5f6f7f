#include "boltwise/updater/settings.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace boltwise::updater {
namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Replaces every occurrence of `pattern`, matching letters in either case
// (percent-encoding may be written "%7b" as well as "%7B").
std::string replace_all(std::string text, std::string_view pattern, std::string_view value) {
    const auto matches_at = [&](std::size_t at) {
        return starts_with_ignoring_case(std::string_view(text).substr(at), pattern);
    };
    // After a replacement the scan skips past the inserted value, so a value that contains the
    // pattern is not replaced again.
    for (std::size_t at = 0; at + pattern.size() <= text.size();) {
        if (matches_at(at)) {
            text.replace(at, pattern.size(), value);
            at += value.size();
        } else {
            ++at;
        }
    }
    return text;
}

} // namespace

std::string Platform::key() const {
    // Example: "linux-x86_64".
    return std::string(target) + '-' + std::string(arch);
}

Platform running_platform() {
#if defined(__APPLE__)
    constexpr std::string_view target = "darwin";
#elif defined(_WIN32)
    constexpr std::string_view target = "windows";
#else
    constexpr std::string_view target = "linux";
#endif
#if defined(__x86_64__) || defined(_M_X64)
    constexpr std::string_view arch = "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    constexpr std::string_view arch = "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
    constexpr std::string_view arch = "x86";
#elif defined(__arm__) || defined(_M_ARM)
    constexpr std::string_view arch = "arm";
#else
#error "no update platform word for this processor"
#endif
    return {target, arch};
}

Result<std::string> endpoint_url(std::string_view endpoint, const Platform& platform,
                                 std::string_view current_version) {
    if (!starts_with_ignoring_case(endpoint, "https://")) {
        return fail(ErrorKind::insecure_endpoint,
                    "The configured updater endpoint must use a secure protocol like `https`.");
    }
    const std::array<std::pair<std::string_view, std::string_view>, 3> placeholders{{
        {"current_version", current_version},
        {"target", platform.target},
        {"arch", platform.arch},
    }};
    std::string url(endpoint);
    for (const auto& [name, value] : placeholders) {
        const std::string plain = "{{" + std::string(name) + "}}";
        const std::string encoded = "%7b%7b" + std::string(name) + "%7d%7d";
        // For each name the plain form is replaced first, then the encoded form.
        url = replace_all(replace_all(std::move(url), plain, value), encoded, value);
    }
    return url;
}

} // namespace boltwise::updater
