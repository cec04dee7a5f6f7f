/*
 * Tests script_hash against digests computed with OpenSSL. It also tests inline_scripts, which
 * returns the exact body of each script element that has no src attribute. The tag name and
 * attribute names match in any letter case; src is found quoted or unquoted, but not as part of
 * data-src. A quoted ">" does not end the tag, and an element with no closing tag is left out.
 */
#include "boltwise/content/script_hashes.hpp"
#include "site.hpp"

#include <gtest/gtest.h>

namespace boltwise::content {
namespace {

// The result is the policy form: sha256- followed by the base64 SHA-256 digest of the exact bytes,
// whitespace included.
TEST(ScriptHash, MatchesOpenSslDigestInPolicyForm) {
    // printf %s "alert('hi');" | openssl dgst -sha256 -binary | base64
    EXPECT_EQ(script_hash("alert('hi');"), "sha256-S3glexDivN1XnfRGec5uF4Y7TT2a/rcrADlE/zj4maA=");
    EXPECT_EQ(script_hash("boot()"), testing::kBootScriptHash);
    // printf '\n  applyTheme();\n' | openssl dgst -sha256 -binary | base64
    EXPECT_EQ(script_hash("\n  applyTheme();\n"),
              "sha256-aXNb9VD6QPAgDLwuVA3NjXgftAZJNB7Tj+ZAogmmvZE=");
}

struct InlineCase {
    std::string_view name;
    std::string_view html;
    std::vector<std::string_view> scripts;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const InlineCase& row, std::ostream* out) {
    *out << row.name;
}

class InlineScripts : public ::testing::TestWithParam<InlineCase> {};

// Each row gives markup and the script bodies expected from it, in document order.
TEST_P(InlineScripts, FindsBodiesOfScriptsWithoutSrc) {
    EXPECT_EQ(inline_scripts(GetParam().html), GetParam().scripts);
}

// The closing tag may differ in case and end with a space. An empty script still yields an empty
// body, while elements whose names only start or end with "script" are not matched.
INSTANTIATE_TEST_SUITE_P(
    Cases, InlineScripts,
    ::testing::Values(
        InlineCase{
            "BodyKeptExactly", "<script>\n  applyTheme();\n</script>", {"\n  applyTheme();\n"}},
        InlineCase{
            "ExternalSkipped", "<script src=\"/a.js\"></script><script>b()</script>", {"b()"}},
        InlineCase{"UnquotedAndUpperCaseSrc", "<SCRIPT type=module SRC=/a.js></SCRIPT>", {}},
        InlineCase{"DataSrcIsNotSrc", "<script data-src=\"x\">c()</script>", {"c()"}},
        InlineCase{"QuotedGreaterThan", "<script type=\"a>b\">d()</Script >", {"d()"}},
        InlineCase{"EmptyScript", "<script></script>", {""}},
        InlineCase{"OtherElementsIgnored", "<scripts>x</scripts><noscript>y</noscript>", {}},
        InlineCase{"UnterminatedIgnored", "<script>e()", {}}),
    [](const auto& info) { return std::string{info.param.name}; });

} // namespace
} // namespace boltwise::content
