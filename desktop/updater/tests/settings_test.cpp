/*
 * Checks how updater settings become a request URL: endpoint_url fills in the target, arch and
 * current-version placeholders, whether written plainly or percent-encoded, and refuses anything
 * but HTTPS. It also checks the settings compiled into the build and the platform this binary
 * reports.
 */
#include <boltwise/updater/settings.hpp>
#include <boltwise/updater/signature.hpp>
#include <gtest/gtest.h>

namespace boltwise::updater {
namespace {

// Used for every expansion here, so {{target}} becomes linux and {{arch}} becomes x86_64.
const Platform linux_x86_64{"linux", "x86_64"};

// The rows show that placeholders may be mixed, repeated and written with lower-case hex escapes.
// The scheme is matched regardless of case, and unknown or single-brace names are left untouched.
TEST(EndpointUrl, ReplacesPlainAndPercentEncodedPlaceholders) {
    const struct {
        const char* endpoint;
        const char* url;
    } cases[] = {
        {"https://updates.example/updates/{{target}}/{{arch}}/{{current_version}}",
         "https://updates.example/updates/linux/x86_64/0.46.0"},
        {"https://updates.example/updates/%7B%7Btarget%7D%7D/%7B%7Barch%7D%7D/"
         "%7B%7Bcurrent_version%7D%7D",
         "https://updates.example/updates/linux/x86_64/0.46.0"},
        {"https://updates.example/u?t=%7b%7btarget%7d%7d&v={{current_version}}&again={{target}}",
         "https://updates.example/u?t=linux&v=0.46.0&again=linux"},
        {"HTTPS://updates.example/fixed", "HTTPS://updates.example/fixed"},
        {"https://updates.example/{{unknown}}/{target}",
         "https://updates.example/{{unknown}}/{target}"},
    };
    for (const auto& [endpoint, url] : cases) {
        const auto replaced = endpoint_url(endpoint, linux_x86_64, "0.46.0");
        ASSERT_TRUE(replaced) << endpoint;
        EXPECT_EQ(*replaced, url) << endpoint;
    }
}

TEST(EndpointUrl, RefusesEveryProtocolButHttps) {
    for (const char* endpoint :
         {"http://127.0.0.1:8470/updates/{{target}}/{{arch}}/{{current_version}}",
          "ftp://updates.example/x", "updates.example/x", "https:/updates.example"}) {
        const auto refused = endpoint_url(endpoint, linux_x86_64, "0.46.0");
        ASSERT_FALSE(refused) << endpoint;
        EXPECT_EQ(refused.error().kind, ErrorKind::insecure_endpoint);
        EXPECT_EQ(refused.error().message,
                  "The configured updater endpoint must use a secure protocol like `https`.");
    }
}

#if defined(__linux__) && defined(__x86_64__)
// Compiled only on 64-bit x86 Linux, where the key joins target and arch with a dash.
TEST(RunningPlatform, NamesThisBuild) {
    EXPECT_EQ(running_platform().key(), "linux-x86_64");
}
#endif

// Guards the CMake cache variables: a build that compiles must also be able to update.
TEST(BuildSettings, HoldAnHttpsEndpointAndAMinisignPublicKey) {
    // The build must carry one endpoint that passes the HTTPS check, a public-key setting of the
    // expected length that parses, and no extra CA file.
    const Settings settings = build_settings("0.46.0");
    ASSERT_EQ(settings.endpoints.size(), 1U);
    EXPECT_TRUE(endpoint_url(settings.endpoints.front(), running_platform(), "0.46.0"));
    EXPECT_EQ(settings.public_key.size(), 152U);
    EXPECT_TRUE(PublicKey::from_base64_file(settings.public_key));
    EXPECT_FALSE(settings.ca_file);
}

} // namespace
} // namespace boltwise::updater
