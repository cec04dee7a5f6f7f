/*
 * Tests content_security_policy, which adds page and global script hashes to the script-src list
 * of a base policy. With no hashes the configured policy comes back unchanged. Hashes are quoted,
 * page ones go first, and every other directive, spacing and separator is kept as it was.
 */
#include "boltwise/content/config.hpp"
#include "policy.hpp"

#include <gtest/gtest.h>

namespace boltwise::content::detail {
namespace {

// Values shaped like real policy hashes: the sha256- prefix and 44 base64 characters.
const std::string kHashA = "sha256-" + std::string(44, 'A');
const std::string kHashB = "sha256-" + std::string(44, 'B');
const std::string kHashC = "sha256-" + std::string(44, 'C');

TEST(ContentSecurityPolicy, ConfiguredPolicyIsTheDocumentedOne) {
    // Pinning the length makes any edit to the configured policy show up here.
    EXPECT_EQ(kContentSecurityPolicy.size(), 268U);
    EXPECT_EQ(content_security_policy(kContentSecurityPolicy, ScriptHashes{}, ScriptHashes{}),
              kContentSecurityPolicy);
}

// Each hash is added with a space before it and quotes around it, page hashes first, at the end of
// script-src. Here that is the end of the whole policy.
TEST(ContentSecurityPolicy, HashesGoToScriptSrcOnlyPageHashesFirst) {
    const std::string page = kHashA;
    const std::string global = kHashB + kHashC;
    EXPECT_EQ(
        content_security_policy(kContentSecurityPolicy, ScriptHashes{page}, ScriptHashes{global}),
        std::string{kContentSecurityPolicy} + " '" + kHashA + "' '" + kHashB + "' '" + kHashC +
            "'");
}

struct PolicyCase {
    std::string_view name;
    std::string_view base;
    std::string expected;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const PolicyCase& row, std::ostream* out) {
    *out << row.name;
}

class PolicyShapes : public ::testing::TestWithParam<PolicyCase> {};

// Only global hashes are passed, so each row tests where one hash is placed.
TEST_P(PolicyShapes, KeepsEverythingButTheScriptSrcSourceList) {
    EXPECT_EQ(content_security_policy(GetParam().base, ScriptHashes{}, ScriptHashes{kHashA}),
              GetParam().expected);
}

// The hash goes right after the last source of script-src, before any spaces or semicolon that
// follow. script-src-elem is a different directive, and a policy with no script-src gets nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolicyShapes,
    ::testing::Values(
        PolicyCase{"ScriptSrcInTheMiddle", "script-src 'self'; style-src 'self'",
                   "script-src 'self' '" + kHashA + "'; style-src 'self'"},
        PolicyCase{"TrailingSemicolonAndSpaces", "img-src *;  script-src 'self'  ;",
                   "img-src *;  script-src 'self' '" + kHashA + "'  ;"},
        PolicyCase{"SimilarNameUntouched", "script-src-elem 'self'; script-src 'none'",
                   "script-src-elem 'self'; script-src 'none' '" + kHashA + "'"},
        PolicyCase{"NoScriptSrcLeftAsIs", "default-src 'self'", "default-src 'self'"}),
    [](const auto& info) { return std::string{info.param.name}; });

} // namespace
} // namespace boltwise::content::detail
