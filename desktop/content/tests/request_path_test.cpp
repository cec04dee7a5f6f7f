/*
 * Tests how a raw request path becomes a table key. percent_decode turns escapes into bytes, keeps
 * malformed escapes as literal text, and replaces each invalid UTF-8 piece with the sequence
 * kFffd. request_path decodes first and then drops one leading slash, falling back to the entry
 * page for an empty result.
 */
#include "request_path.hpp"

#include <gtest/gtest.h>

namespace boltwise::content::detail {
namespace {

struct DecodeCase {
    std::string_view name;
    std::string_view raw;
    std::string_view decoded;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const DecodeCase& row, std::ostream* out) {
    *out << row.name;
}

class PercentDecode : public ::testing::TestWithParam<DecodeCase> {};

// Each row pairs a raw path with its decoded bytes.
TEST_P(PercentDecode, DecodesEscapesAndReplacesInvalidUtf8) {
    EXPECT_EQ(percent_decode(GetParam().raw), GetParam().decoded);
}

// The bytes that stand in for each invalid UTF-8 piece.
constexpr std::string_view kFffd = "\xEF\xBF\xBD";

// A truncated sequence gives one replacement. An overlong, surrogate or out-of-range sequence
// gives one replacement per byte: two, three and four. Raw bytes that were never escaped are
// checked in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentDecode,
    ::testing::Values(DecodeCase{"Plain", "/assets/app.js", "/assets/app.js"},
                      DecodeCase{"Escape", "/a%20b", "/a b"},
                      DecodeCase{"LowerCaseHex", "%2f%2F", "//"},
                      DecodeCase{"TwoByteUtf8", "caf%C3%A9", "caf\xC3\xA9"},
                      DecodeCase{"FourByteUtf8", "%F0%9F%98%80", "\xF0\x9F\x98\x80"},
                      DecodeCase{"MalformedEscapeKept", "%zz%4", "%zz%4"},
                      DecodeCase{"TrailingPercentKept", "100%", "100%"},
                      DecodeCase{"LoneByteReplaced", "a%FFb",
                                 "a\xEF\xBF\xBD"
                                 "b"},
                      DecodeCase{"TruncatedSequenceIsOneReplacement", "%E2%82x", "\xEF\xBF\xBDx"},
                      DecodeCase{"TruncatedAtEnd", "a%C3", "a\xEF\xBF\xBD"},
                      DecodeCase{"OverlongIsTwoReplacements", "%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      DecodeCase{"SurrogateIsThreeReplacements", "%ED%A0%80",
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      DecodeCase{"AboveUnicodeRange", "%F4%90%80%80",
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      DecodeCase{"RawInvalidByte", "a\xFF", "a\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string{info.param.name}; });

// Decoding comes before the slash is dropped, so "%2Fapp.css" loses its decoded slash. Only one
// slash goes, so "//app.css" keeps the second.
TEST(RequestPath, DropsOneLeadingSlashAndDefaultsToTheEntryPage) {
    EXPECT_EQ(request_path("/"), "index.html");
    EXPECT_EQ(request_path(""), "index.html");
    EXPECT_EQ(request_path("/app.css"), "app.css");
    EXPECT_EQ(request_path("app.css"), "app.css");
    EXPECT_EQ(request_path("//app.css"), "/app.css");
    EXPECT_EQ(request_path("%2Fapp.css"), "app.css"); // decoded before the slash is dropped
    EXPECT_EQ(request_path("/%FF"), kFffd);
}

} // namespace
} // namespace boltwise::content::detail
