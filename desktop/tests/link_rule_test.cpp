/*
 * Tests the link rule with a table of clicks from a page on the application's own origin, each
 * case named after its expected outcome. It then checks port-sensitive origins and origin
 * normalisation directly.
 */
#include "shell/link_rule.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using boltwise::platform::KeyModifiers;
using boltwise::platform::LinkActivation;
using boltwise::platform::MouseButton;
using boltwise::shell::opens_externally;
using boltwise::shell::origin_of;

constexpr const char* page = "boltwise://app/index.html#/customers";

struct LinkCase {
    std::string name;
    LinkActivation link;
    bool external;
};

// Lets GoogleTest print a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const LinkCase& link_case, std::ostream* out) {
    *out << link_case.name;
}

// A new-window link with no modifier keys; the button keeps its default.
LinkActivation blank(std::string url) {
    return {.url = std::move(url), .page_url = page, .modifiers = {}, .new_window = true};
}

// An ordinary link with the given keys and no new-window flag set here.
LinkActivation plain(std::string url, KeyModifiers keys = {}) {
    return {.url = std::move(url), .page_url = page, .modifiers = keys};
}

class LinkRule : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkRule, DecidesWhoFollowsTheLink) {
    EXPECT_EQ(opens_externally(GetParam().link), GetParam().external);
}

LinkActivation with_button(LinkActivation link, MouseButton button) {
    link.button = button;
    return link;
}

LinkActivation with_keys(LinkActivation link, KeyModifiers keys) {
    link.modifiers = keys;
    return link;
}

// Ftp and file links stay in the page by scheme although they point elsewhere, and own-origin
// links stay even with Ctrl. Meta, Alt or the middle button keep any link in the page.
INSTANTIATE_TEST_SUITE_P(
    Clicks, LinkRule,
    testing::Values(
        LinkCase{"BlankHttpsElsewhere", blank("https://example.com/help"), true},
        LinkCase{"BlankHttpElsewhere", blank("http://example.com"), true},
        LinkCase{"BlankFtpStaysInPage", blank("ftp://example.com/file"), false},
        LinkCase{"BlankFileStaysInPage", blank("file:///etc/passwd"), false},
        LinkCase{"BlankOwnOriginStaysInPage", blank("boltwise://app/index.html#/invoices"), false},
        LinkCase{"PlainLinkStaysInPage", plain("https://example.com"), false},
        LinkCase{"CtrlMailtoOpensMailProgram", plain("mailto:garage@example.com", {.ctrl = true}),
                 true},
        LinkCase{"ShiftTelOpensDialler", plain("tel:+15145550100", {.shift = true}), true},
        LinkCase{"CtrlOwnOriginStaysInPage", plain("boltwise://app/index.html#/x", {.ctrl = true}),
                 false},
        LinkCase{"MetaBlocksBlank", with_keys(blank("https://example.com"), {.meta = true}), false},
        LinkCase{"AltBlocksCtrl", plain("https://example.com", {.ctrl = true, .alt = true}), false},
        LinkCase{"MiddleButtonStaysInPage",
                 with_button(blank("https://example.com"), MouseButton::Middle), false},
        LinkCase{"SchemeIsCaseInsensitive", blank("HTTPS://Example.com"), true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST(LinkRule, SameHostOnAnotherPortIsAnotherOrigin) {
    LinkActivation link = blank("http://127.0.0.1:8471/docs");
    link.page_url = "http://127.0.0.1:8470/index.html";
    EXPECT_TRUE(opens_externally(link));
    link.url = "http://127.0.0.1:8470/elsewhere";
    EXPECT_FALSE(opens_externally(link));
}

// Default ports are filled in (443 for https), and credentials and path are dropped. IPv6 brackets
// are kept, and an unknown scheme keeps no port. Input with no host or no scheme gives the empty
// string.
TEST(Origin, NormalisesSchemeHostAndDefaultPort) {
    EXPECT_EQ(origin_of("HTTPS://Example.COM/path?q#f"), "https://example.com:443");
    EXPECT_EQ(origin_of("http://user:pw@host:8080/"), "http://host:8080");
    EXPECT_EQ(origin_of("http://[::1]:5173/x"), "http://[::1]:5173");
    EXPECT_EQ(origin_of("boltwise://app/index.html"), "boltwise://app");
    EXPECT_EQ(origin_of("mailto:a@b.c"), "");
    EXPECT_EQ(origin_of(""), "");
    EXPECT_EQ(origin_of("not a url"), "");
}

} // namespace
