/*
 * Turns a raw request path into a table key in two passes. The first turns %XX escapes into raw
 * bytes. The second re-validates those bytes as UTF-8 and replaces each maximal invalid subpart
 * with U+FFFD. request_path then drops one leading slash and maps an empty result to "index.html".
 */
#include "request_path.hpp"

#include <optional>

namespace boltwise::content::detail {
namespace {

std::optional<unsigned char> hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

std::string unescape(std::string_view raw) {
    std::string bytes;
    bytes.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // An escape needs two characters after "%". "%4G" or a trailing "%4" is copied as it
        // stands. A decoded "%25" becomes "%" and is not decoded again.
        if (raw[i] == '%' && i + 2 < raw.size()) {
            const auto high = hex_value(raw[i + 1]);
            const auto low = hex_value(raw[i + 2]);
            if (high && low) {
                bytes.push_back(static_cast<char>(*high << 4 | *low));
                i += 2;
                continue;
            }
        }
        bytes.push_back(raw[i]);
    }
    return bytes;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// Length of the well-formed UTF-8 sequence at the start of `bytes`, or of its maximal invalid
/// prefix (at least 1) with `valid` false.
std::size_t sequence_length(std::string_view bytes, bool& valid) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    valid = true;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are excluded as leads because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;  // no overlong forms
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        valid = false;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
        const bool fits =
            i < bytes.size() && next >= (i == 1 ? low : 0x80) && next <= (i == 1 ? high : 0xBF);
        if (!fits) {
            valid = false;
            return i;
        }
    }
    return length;
}

} // namespace

std::string percent_decode(std::string_view raw) {
    const std::string bytes = unescape(raw);
    std::string text;
    text.reserve(bytes.size());
    std::string_view rest = bytes;
    while (!rest.empty()) {
        bool valid = false;
        const std::size_t length = sequence_length(rest, valid);
        text.append(valid ? rest.substr(0, length) : kReplacement);
        rest.remove_prefix(length);
    }
    return text;
}

std::string request_path(std::string_view raw) {
    std::string path = percent_decode(raw);
    if (path.starts_with('/')) {
        path.erase(0, 1);
    }
    // "" and "/" both become "index.html". "//x" keeps one slash and becomes "/x".
    return path.empty() ? std::string{"index.html"} : path;
}

} // namespace boltwise::content::detail
