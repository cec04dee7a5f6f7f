/*
 * Exercises the updater's manifest parser and its RFC 3339 time parser with table-driven cases.
 * parse_manifest turns a JSON response body into a result that holds either a manifest or an error
 * with a kind and a message. release_for then picks the URL and signature for a platform key, and
 * prefers a `platforms` entry over the top-level fields. Error messages are compared word for
 * word, so any change of wording in the parser must be copied here. format_rfc3339 serves as the
 * round-trip check that parsed times are brought to UTC.
 */
#include <boltwise/updater/manifest.hpp>
#include <gtest/gtest.h>
#include <string>

namespace boltwise::updater {
namespace {

// Platform key passed to release_for in every test here; tests with a `platforms` object only pass
// if it matches that object's keys exactly.
constexpr std::string_view this_platform = "linux-x86_64";

struct ManifestCase {
    const char* name;
    const char* body;
    const char* error; ///< nullptr when the manifest is valid
};

// Every row must fail inside parse_manifest with the invalid_manifest kind, not later in
// release_for. The expected message pins which check fires first for that body.
TEST(Manifest, RefusesWithTheFieldsMessage) {
    const ManifestCase cases[] = {
        {"missing url", R"({"version":"0.47.0","signature":"c2ln"})",
         "the `url` field was not set on the updater response"},
        {"missing signature", R"({"version":"0.47.0","url":"https://x/a.tar.gz"})",
         "the `signature` field was not set on the updater response"},
        {"missing version", R"({"url":"https://x/a.tar.gz","signature":"c2ln"})",
         "the `version` field was not set on the updater response"},
        {"bad pub_date",
         R"({"version":"0.47.0","pub_date":"yesterday","url":"https://x","signature":"s"})",
         "invalid value for `pub_date`: expected a date-time such as 2026-01-31T09:30:00Z or "
         "2026-01-31T09:30:00+01:00"},
        {"pub_date on no such day",
         R"({"version":"0.47.0","pub_date":"2026-02-29T10:00:00Z","url":"https://x","signature":"s"})",
         "invalid value for `pub_date`: no such calendar day"},
        {"pub_date without offset",
         R"({"version":"0.47.0","pub_date":"2026-02-28T10:00:00","url":"https://x","signature":"s"})",
         "invalid value for `pub_date`: the UTC offset (Z or +HH:MM) is missing"},
        {"version not semantic", R"({"version":"0.47","url":"https://x","signature":"s"})",
         "invalid value for `version`: expected MAJOR.MINOR.PATCH"},
        {"not JSON", "<html>", "the updater response is not a JSON object"},
        {"platforms not an object", R"({"version":"0.47.0","platforms":[]})",
         "invalid value for `platforms`: expected an object"},
    };
    // The case name is streamed into each assertion, so a failure reports which row broke.
    for (const auto& [name, body, error] : cases) {
        const auto manifest = parse_manifest(body);
        // ASSERT rather than EXPECT, because the next lines read error() and only make sense on a
        // failed result.
        ASSERT_FALSE(manifest) << name;
        EXPECT_EQ(manifest.error().kind, ErrorKind::invalid_manifest) << name;
        EXPECT_EQ(manifest.error().message, error) << name;
    }
}

// Covers one or two leading `v`s being stripped and `name` standing in for `version`. With no
// `platforms` object, release_for falls back to the top-level url and signature.
TEST(Manifest, DropsLeadingVsAndAcceptsTheOlderNameField) {
    for (const char* body : {R"({"version":"v0.47.0","url":"https://x/a","signature":"s"})",
                             R"({"version":"vv0.47.0","url":"https://x/a","signature":"s"})",
                             R"({"name":"v0.47.0","url":"https://x/a","signature":"s"})"}) {
        const auto manifest = parse_manifest(body);
        // On failure, the parser's own message is printed next to the body.
        ASSERT_TRUE(manifest) << body << ": " << manifest.error().message;
        EXPECT_EQ(manifest->version.to_string(), "0.47.0") << body;
        const auto release = manifest->release_for(this_platform);
        ASSERT_TRUE(release) << body;
        EXPECT_EQ(release->url, "https://x/a");
        EXPECT_EQ(release->signature, "s");
    }
}

// The date has fractional seconds and a +01:00 offset, so it must keep sub-second precision and
// shift to UTC: 09:30:00.5 at +01:00 prints as 08:30:00.5Z. Unknown keys such as `extra` must
// survive in `raw`, which keeps the whole JSON document.
TEST(Manifest, KeepsNotesDateAndTheWholeDocument) {
    const auto manifest = parse_manifest(
        R"({"version":"0.47.0","notes":"Faster invoices","pub_date":"2026-12-15T09:30:00.5+01:00",
            "url":"https://x/a","signature":"s","extra":{"kept":true}})");
    ASSERT_TRUE(manifest) << manifest.error().message;
    EXPECT_EQ(manifest->notes, "Faster invoices");
    ASSERT_TRUE(manifest->pub_date);
    EXPECT_EQ(format_rfc3339(*manifest->pub_date), "2026-12-15T08:30:00.5Z");
    EXPECT_EQ(manifest->raw.at("extra").at("kept"), true);
}

// Top-level url and signature are present too, yet the linux-x86_64 entry must win; the darwin
// entry shows that other keys are ignored.
TEST(Manifest, PlatformsWinOverTopLevelFields) {
    const auto manifest =
        parse_manifest(R"({"version":"0.47.0","url":"https://top","signature":"top",
        "platforms":{"linux-x86_64":{"url":"https://linux","signature":"linux-sig"},
                     "darwin-aarch64":{"url":"https://mac","signature":"mac-sig"}}})");
    ASSERT_TRUE(manifest) << manifest.error().message;
    const auto release = manifest->release_for(this_platform);
    ASSERT_TRUE(release) << release.error().message;
    EXPECT_EQ(release->url, "https://linux");
    EXPECT_EQ(release->signature, "linux-sig");
}

// A `platforms` object without the running key still parses. It fails only when release_for is
// called, with its own error kind and a message naming the key.
TEST(Manifest, PlatformsWithoutTheRunningKeyFail) {
    const auto manifest = parse_manifest(R"({"version":"0.47.0",
        "platforms":{"darwin-x86_64":{"url":"https://mac","signature":"s"}}})");
    ASSERT_TRUE(manifest) << manifest.error().message;
    const auto release = manifest->release_for(this_platform);
    ASSERT_FALSE(release);
    EXPECT_EQ(release.error().kind, ErrorKind::platform_not_found);
    EXPECT_EQ(release.error().message,
              "the platform `linux-x86_64` was not found on the response `platforms` object");
}

// A platform record without `signature` gets the same message as the top-level check, but from
// release_for rather than parse_manifest.
TEST(Manifest, PlatformRecordNeedsUrlAndSignature) {
    const auto manifest = parse_manifest(
        R"({"version":"0.47.0","platforms":{"linux-x86_64":{"url":"https://linux"}}})");
    ASSERT_TRUE(manifest) << manifest.error().message;
    const auto release = manifest->release_for(this_platform);
    ASSERT_FALSE(release);
    EXPECT_EQ(release.error().message, "the `signature` field was not set on the updater response");
}

// Each input is parsed and printed back in UTC. Lower-case `t` and `z` are accepted and printed in
// upper case. +01:00 moves 00:30 back an hour into the previous year. -02:30 moves 23:00 forward
// to 01:30, past the leap day into the next month. Nine fractional digits come back unchanged.
TEST(Rfc3339, ConvertsOffsetsToUtc) {
    const struct {
        const char* text;
        const char* utc;
    } cases[] = {
        {"2026-12-15T06:00:00Z", "2026-12-15T06:00:00Z"},
        {"2026-12-15t06:00:00z", "2026-12-15T06:00:00Z"},
        {"2026-01-01T00:30:00+01:00", "2025-12-31T23:30:00Z"},
        {"2024-02-29T23:00:00-02:30", "2024-03-01T01:30:00Z"},
        {"2026-06-30T12:00:00.123456789Z", "2026-06-30T12:00:00.123456789Z"},
    };
    for (const auto& [text, utc] : cases) {
        const auto instant = parse_rfc3339(text);
        ASSERT_TRUE(instant) << text << ": " << instant.error();
        EXPECT_EQ(format_rfc3339(*instant), utc) << text;
    }
}

// Rejected in order: a date with no time, month 13, hour 24, an offset without a colon, a dot with
// no digits, trailing text, and an offset of 24 hours.
TEST(Rfc3339, RefusesMalformedTimes) {
    for (const char* text :
         {"2026-12-15", "2026-13-01T00:00:00Z", "2026-12-15T24:00:00Z", "2026-12-15T10:00:00+0100",
          "2026-12-15T10:00:00.Z", "2026-12-15T10:00:00Z trailing", "2026-12-15T10:00:00+24:00"}) {
        EXPECT_FALSE(parse_rfc3339(text)) << text;
    }
}

} // namespace
} // namespace boltwise::updater
