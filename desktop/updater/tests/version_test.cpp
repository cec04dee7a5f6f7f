/*
 * Checks Version::parse and ordering. A full version splits into numeric parts, dot-separated
 * pre-release identifiers and build text, and prints back unchanged. Strings outside semantic
 * versioning are refused, precedence follows semantic versioning, and build metadata is left out
 * of comparisons.
 */
#include <boltwise/updater/version.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace boltwise::updater {
namespace {

TEST(Version, ReadsEveryPart) {
    // A hyphen inside a pre-release identifier belongs to it, so x-y stays one identifier.
    const auto version = Version::parse("1.22.333-rc.1.x-y+build.5");
    ASSERT_TRUE(version) << version.error();
    EXPECT_EQ(version->major, 1U);
    EXPECT_EQ(version->minor, 22U);
    EXPECT_EQ(version->patch, 333U);
    EXPECT_EQ(version->pre_release, (std::vector<std::string>{"rc", "1", "x-y"}));
    EXPECT_EQ(version->build, "build.5");
    EXPECT_EQ(version->to_string(), "1.22.333-rc.1.x-y+build.5");
}

TEST(Version, RefusesWhatIsNotSemanticVersioning) {
    // All of these are refused: leading zeros in numeric parts or numeric pre-release identifiers,
    // empty identifiers, a v prefix, a leading space and a number too large to hold.
    for (const char* text :
         {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.02.3", "1.2.x", "v1.2.3", "1.2.3-", "1.2.3-rc..1",
          "1.2.3-01", "1.2.3+", "1.2.3-rc!", "99999999999999999999.0.0", " 1.2.3"}) {
        EXPECT_FALSE(Version::parse(text)) << '"' << text << '"';
    }
}

// Each version is lower than the next; the pre-release chain is semver.org's own example.
TEST(Version, OrdersReleasesAndPreReleases) {
    const std::vector<std::string> ascending{"0.9.9",        "0.10.0",         "0.46.0",
                                             "0.47.0-alpha", "0.47.0-alpha.1", "0.47.0-alpha.beta",
                                             "0.47.0-beta",  "0.47.0-beta.2",  "0.47.0-beta.11",
                                             "0.47.0-rc.1",  "0.47.0",         "0.47.1",
                                             "1.0.0",        "10.0.0"};
    // Each adjacent pair is compared both ways, so both < and > are exercised. beta.2 < beta.11
    // holds because numeric identifiers compare as numbers, not as text.
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        const auto lower = Version::parse(ascending[i]);
        const auto higher = Version::parse(ascending[i + 1]);
        ASSERT_TRUE(lower && higher) << ascending[i] << " / " << ascending[i + 1];
        EXPECT_LT(*lower, *higher) << ascending[i] << " < " << ascending[i + 1];
        EXPECT_GT(*higher, *lower) << ascending[i + 1] << " > " << ascending[i];
    }
}

TEST(Version, IgnoresBuildMetadataInTheOrder) {
    EXPECT_EQ(*Version::parse("0.46.0+linux"), *Version::parse("0.46.0"));
    EXPECT_EQ(*Version::parse("0.46.0+a"), *Version::parse("0.46.0+b"));
}

} // namespace
} // namespace boltwise::updater
