/*
 * Decides where a link activation in the web view goes. It parses a URL's scheme and derives a
 * browser-style origin: lowercased scheme and host plus an explicit or default port. It combines
 * these with the click's button and modifier keys.
 */
#include "shell/link_rule.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace boltwise::shell {
namespace {

std::string lower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view scheme_of(std::string_view url) {
    const auto colon = url.find(':');
    // No colon, or a colon at the very start, means no scheme; the empty result makes both callers
    // treat the address as having none.
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    const std::string_view scheme = url.substr(0, colon);
    const bool valid = std::ranges::all_of(scheme, [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.';
    });
    // The scheme must also start with a letter, so "1x:y" yields no scheme.
    return valid && std::isalpha(static_cast<unsigned char>(scheme.front())) != 0
               ? scheme
               : std::string_view{};
}

std::string_view default_port(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") {
        return "80";
    }
    if (scheme == "https" || scheme == "wss") {
        return "443";
    }
    return {};
}

} // namespace

std::string origin_of(std::string_view url) {
    const std::string scheme = lower(scheme_of(url));
    if (scheme.empty()) {
        return {};
    }
    // Lowercasing keeps the scheme's length, so skipping its size plus one lands just after the
    // colon of the original URL.
    std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//")) {
        return {};
    }
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials end at the last '@', so "user:pw@host:8080" leaves "host:8080".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // A port follows the last colon, unless that colon sits inside an IPv6 literal.
    std::string_view host = authority;
    std::string_view port;
    // In "[::1]:5173" no ']' follows the last colon, so the port is 5173; in "[::1]" a ']' follows
    // it and the whole text stays the host.
    if (const auto colon = authority.rfind(':');
        colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) {
        return {};
    }
    if (port.empty()) {
        port = default_port(scheme);
    }
    return scheme + "://" + lower(host) + (port.empty() ? "" : ":" + std::string(port));
}

bool is_external_scheme(std::string_view url) {
    static constexpr std::array<std::string_view, 4> allowed{"http", "https", "mailto", "tel"};
    const std::string scheme = lower(scheme_of(url));
    return std::ranges::find(allowed, scheme) != allowed.end();
}

bool opens_externally(const platform::LinkActivation& link) {
    const auto& keys = link.modifiers;
    if (link.button != platform::MouseButton::Primary || keys.meta || keys.alt) {
        return false;
    }
    if (!link.new_window && !keys.ctrl && !keys.shift) {
        return false;
    }
    if (!is_external_scheme(link.url)) {
        return false;
    }
    const std::string target = origin_of(link.url);
    // An empty target, as for mailto: or tel:, is an opaque origin and always counts as another
    // origin.
    return target.empty() || target != origin_of(link.page_url);
}

} // namespace boltwise::shell
