/*
 * Computes policy hash sources with libsodium's SHA-256 and standard Base64. It also extracts
 * inline script bodies from HTML with a small scanner. The scanner finds "<script"
 * case-insensitively and parses the tag's attributes to learn whether src is present and where the
 * real ">" is. The body then runs to the next "</script". The packer hashes each body found this
 * way.
 */
#include "boltwise/content/script_hashes.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <sodium.h>

namespace boltwise::content {
namespace {

bool same_letter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Searches from `from`, which must not exceed the text's size, and returns an offset into the
// whole text.
std::size_t find_ignoring_case(std::string_view text, std::string_view needle, std::size_t from) {
    const auto found = std::ranges::search(text.substr(from), needle, same_letter);
    return found.empty() ? std::string_view::npos
                         : static_cast<std::size_t>(found.begin() - text.begin());
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

struct OpeningTag {
    std::size_t end; ///< offset of its closing ">"
    bool has_src;
};

/// Reads the attributes of a tag from `pos` (just after its name) up to its ">".
std::optional<OpeningTag> read_opening_tag(std::string_view html, std::size_t pos) {
    bool has_src = false;
    while (pos < html.size()) {
        const char c = html[pos];
        if (c == '>') {
            return OpeningTag{pos, has_src};
        }
        // Slashes are skipped, so "<script/>" and "/>" endings parse.
        if (is_space(c) || c == '/') {
            ++pos;
            continue;
        }
        const std::size_t name_start = pos;
        while (pos < html.size() && !is_space(html[pos]) && html[pos] != '/' && html[pos] != '>' &&
               html[pos] != '=') {
            ++pos;
        }
        const std::string_view name = html.substr(name_start, pos - name_start);
        // A bare attribute counts too, so "<script src>" is treated as having a source.
        has_src = has_src || std::ranges::equal(name, std::string_view{"src"}, same_letter);
        while (pos < html.size() && is_space(html[pos])) {
            ++pos;
        }
        // An attribute with no "=" has no value, so the scan moves on to the next name.
        if (pos >= html.size() || html[pos] != '=') {
            continue;
        }
        ++pos;
        while (pos < html.size() && is_space(html[pos])) {
            ++pos;
        }
        if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
            // Jumps to the matching quote of the same kind. An unterminated quote makes the tag
            // unreadable.
            pos = html.find(html[pos], pos + 1);
            if (pos == std::string_view::npos) {
                return std::nullopt;
            }
            ++pos;
        } else {
            // An unquoted value ends at whitespace or ">".
            while (pos < html.size() && !is_space(html[pos]) && html[pos] != '>') {
                ++pos;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::string script_hash(std::string_view script) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(script.data()),
                       script.size());
    std::array<char,
               sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)>
        base64{};
    sodium_bin2base64(base64.data(), base64.size(), digest.data(), digest.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // Base64 output is NUL-terminated. A 32-byte digest gives 44 characters, which with the prefix
    // fills kScriptHashLength.
    return "sha256-" + std::string{base64.data()};
}

std::vector<std::string_view> inline_scripts(std::string_view html) {
    constexpr std::string_view kOpen = "<script";
    constexpr std::string_view kClose = "</script";
    std::vector<std::string_view> scripts;
    std::size_t pos = 0;
    while ((pos = find_ignoring_case(html, kOpen, pos)) != std::string_view::npos) {
        pos += kOpen.size();
        // For example "<scripts" names a different element and is skipped.
        if (pos < html.size() && !is_space(html[pos]) && html[pos] != '>' && html[pos] != '/') {
            continue; // another element whose name starts with "script"
        }
        const auto tag = read_opening_tag(html, pos);
        // An unreadable tag or a missing close tag stops the scan, but the scripts already found
        // are kept.
        if (!tag) {
            break;
        }
        const std::size_t body_start = tag->end + 1;
        // The body is not parsed, so the first "</script" anywhere, even inside a string, ends it.
        const std::size_t body_end = find_ignoring_case(html, kClose, body_start);
        if (body_end == std::string_view::npos) {
            break;
        }
        // Scripts with src are not returned, but their bodies are still skipped.
        if (!tag->has_src) {
            scripts.push_back(html.substr(body_start, body_end - body_start));
        }
        pos = body_end + kClose.size();
    }
    return scripts;
}

} // namespace boltwise::content
