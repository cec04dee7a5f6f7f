#pragma once

#include "boltwise/content/pack.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace boltwise::content::testing {

/// Hashes computed once with `printf %s '<script>' | openssl dgst -sha256 -binary | base64`.
inline constexpr std::string_view kBootScriptHash =
    "sha256-MeZS89WlF0u+o0hCvHTBt4q1WHU+U+sJKgbdRUc36mY="; // "boot()"
inline constexpr std::string_view kAppScriptHash =
    "sha256-CihokcEcBW4atb/CW/XWsvWwbTjqwQlE9nj9ii5ww5M="; // "console.log(1)"

inline const std::string kEntryPage =
    "<!doctype html><html><head><script>boot()</script></head>"
    "<body><div id=\"app\"></div><script type=\"module\" src=\"/app.js\"></script></body></html>";

/// A small web client: an entry page with one inline script, a script, a sheet, and a few files
/// that exercise the fallbacks and the path decoding.
inline std::vector<SourceFile> small_site() {
    return {
        {"/index.html", kEntryPage},
        {"/app.js", "console.log(1)"},
        {"/app.css", "body{margin:0}"},
        {"/_redirects", "/*    /index.html   200\n"},
        {"/about.html", "<p>about</p>"},
        {"/docs/index.html", "<p>docs</p>"},
        {"/assets/logo.svg", "<svg/>"},
        {"/manifest.json", "{}"},
        {"/photo.jpg", std::string{"\xFF\xD8\xFF\xE0", 4}},
        {"/caf\xC3\xA9.txt", "accented"},
        {"/a\xEF\xBF\xBD.txt", "replaced"},
        {"/empty.txt", ""},
    };
}

inline PackedContent pack_or_fail(const std::vector<SourceFile>& files) {
    auto packed = pack(files);
    EXPECT_TRUE(packed.has_value());
    return packed ? std::move(*packed) : PackedContent{};
}

} // namespace boltwise::content::testing
