/*
 * Picks a Content-Type from a path's last extension by a case-insensitive search of a fixed table
 * of twelve extensions. Paths with no extension, or an unknown one, fall back to
 * application/octet-stream.
 */
#include "mime.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace boltwise::content::detail {
namespace {

// "html" maps to kHtmlType itself, so response.cpp can compare a result against that constant to
// detect pages.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTypes{{
    {"html", kHtmlType},
    {"js", "text/javascript"},
    {"css", "text/css"},
    {"svg", "image/svg+xml"},
    {"json", "application/json"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"png", "image/png"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff2", "font/woff2"},
    {"webmanifest", "application/manifest+json"},
}};

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view mime_type(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder name, so "/v1.2/readme" counts as having no
    // extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return "application/octet-stream";
    }
    // "/app.JS" gives "JS", which matches "js". "/a." gives an empty extension that matches
    // nothing.
    const std::string_view extension = path.substr(dot + 1);
    const auto* known = std::ranges::find_if(
        kTypes, [&](const auto& type) { return equal_ignoring_case(type.first, extension); });
    return known == kTypes.end() ? "application/octet-stream" : known->second;
}

} // namespace boltwise::content::detail
