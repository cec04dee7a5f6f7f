/*
 * Tests answer_request over the small test site. Each row expects a status, body and MIME type,
 * and a policy header only on HTML. Unknown paths fall back to the entry page, "/about" and
 * "/docs" find their .html and folder index files, and decoded paths are matched. It also checks
 * the order of hashes in the policy, and the 404 and 500 answers for a missing entry page, an
 * empty table and corrupt entries.
 */
#include "boltwise/content/config.hpp"
#include "boltwise/content/response.hpp"
#include "site.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace boltwise::content {
namespace {

using testing::kAppScriptHash;
using testing::kBootScriptHash;
using testing::kEntryPage;

// Returns the value of the first header with that name, or nothing if none has it.
std::optional<std::string> header(const Response& response, std::string_view name) {
    const auto found = std::ranges::find(response.headers, name, &Header::name);
    return found == response.headers.end() ? std::nullopt : std::optional{found->value};
}

struct RequestCase {
    std::string_view name;
    std::string_view raw_path;
    std::string body;
    std::string_view mime_type;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const RequestCase& row, std::ostream* out) {
    *out << row.name;
}

// Each test gets its own packed site, declared before the table so the table's views have
// something to point into.
class AnswerRequest : public ::testing::TestWithParam<RequestCase> {
protected:
    PackedContent packed_ = testing::pack_or_fail(testing::small_site());
    ContentTable table_{packed_.view()};
};

TEST_P(AnswerRequest, ServesTheFileThePathNames) {
    const RequestCase& c = GetParam();
    const Response response = answer_request(table_, c.raw_path);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, c.body);
    EXPECT_EQ(response.mime_type, c.mime_type);
    // A header on a non-HTML file fails as surely as a missing one on a page.
    EXPECT_EQ(header(response, "Content-Security-Policy").has_value(), c.mime_type == "text/html");
}

// Paths not in the table, such as "/customers/42/vehicles" and "//app.css" (which becomes
// "/app.css"), give the entry page. _redirects is served as plain bytes, and the encoded-slash row
// reaches /assets/logo.svg.
INSTANTIATE_TEST_SUITE_P(
    Paths, AnswerRequest,
    ::testing::Values(
        RequestCase{"Root", "/", kEntryPage, "text/html"},
        RequestCase{"Empty", "", kEntryPage, "text/html"},
        RequestCase{"EntryPageByName", "/index.html", kEntryPage, "text/html"},
        RequestCase{"DeepUnknownPath", "/customers/42/vehicles", kEntryPage, "text/html"},
        RequestCase{"StyleSheet", "/app.css", "body{margin:0}", "text/css"},
        RequestCase{"Script", "/app.js", "console.log(1)", "text/javascript"},
        RequestCase{"Svg", "/assets/logo.svg", "<svg/>", "image/svg+xml"},
        RequestCase{"Json", "/manifest.json", "{}", "application/json"},
        RequestCase{"Jpeg", "/photo.jpg", std::string{"\xFF\xD8\xFF\xE0", 4}, "image/jpeg"},
        RequestCase{"Redirects", "/_redirects", "/*    /index.html   200\n",
                    "application/octet-stream"},
        RequestCase{"EmptyFile", "/empty.txt", "", "application/octet-stream"},
        RequestCase{"HtmlSuffix", "/about", "<p>about</p>", "text/html"},
        RequestCase{"FolderIndex", "/docs", "<p>docs</p>", "text/html"},
        RequestCase{"PercentEncodedUtf8", "/caf%C3%A9.txt", "accented", "application/octet-stream"},
        RequestCase{"InvalidUtf8Replaced", "/a%FF.txt", "replaced", "application/octet-stream"},
        RequestCase{"EncodedSlash", "/assets%2Flogo.svg", "<svg/>", "image/svg+xml"},
        RequestCase{"OnlyOneSlashDropped", "//app.css", kEntryPage, "text/html"}),
    [](const auto& info) { return std::string{info.param.name}; });

// "/" gets the boot script's hash and then the app script's. about.html has no inline script, so
// "/about" lists only the global hash.
TEST(AnswerRequestPolicy, PageListsItsInlineScriptsThenEveryScriptFile) {
    const PackedContent packed = testing::pack_or_fail(testing::small_site());
    const ContentTable table{packed.view()};

    const std::string base{kContentSecurityPolicy};
    EXPECT_EQ(header(answer_request(table, "/"), "Content-Security-Policy"),
              base + " '" + std::string{kBootScriptHash} + "' '" + std::string{kAppScriptHash} +
                  "'");
    EXPECT_EQ(header(answer_request(table, "/about"), "Content-Security-Policy"),
              base + " '" + std::string{kAppScriptHash} + "'");
}

// With no index.html, an unknown path has nothing to fall back to and gets a plain-text 404 with a
// message. Files that exist are still served.
TEST(AnswerRequestErrors, MissingEntryPageGivesNotFound) {
    const PackedContent packed = testing::pack_or_fail({{"/app.css", "body{}"}});
    const ContentTable table{packed.view()};

    const Response response = answer_request(table, "/customers");
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.mime_type, "text/plain");
    EXPECT_FALSE(response.body.empty());
    EXPECT_TRUE(response.headers.empty());
    EXPECT_EQ(answer_request(table, "/app.css").status, 200);
}

TEST(AnswerRequestErrors, EmptyTableGivesNotFound) {
    // A table built from empty data must answer rather than fail.
    const ContentTable table{TableData{}};
    EXPECT_EQ(answer_request(table, "/").status, 404);
}

TEST(AnswerRequestErrors, CorruptBytesGiveServerError) {
    PackedContent packed = testing::pack_or_fail(testing::small_site());
    // Overwriting every blob byte makes decompression fail. The failure must become a 500 with no
    // policy header.
    std::ranges::fill(packed.blob, std::uint8_t{0xFF});
    const ContentTable table{packed.view()};

    const Response response = answer_request(table, "/index.html");
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.mime_type, "text/plain");
    EXPECT_TRUE(response.headers.empty());
}

TEST(AnswerRequestErrors, SizeMismatchGivesServerError) {
    PackedContent packed = testing::pack_or_fail(testing::small_site());
    for (EntryRecord& entry : packed.entries) {
        // Each record now promises one byte more than its stream decodes to, which decompress
        // treats as corrupt.
        ++entry.original_size;
    }
    const ContentTable table{packed.view()};
    EXPECT_EQ(answer_request(table, "/app.css").status, 500);
}

} // namespace
} // namespace boltwise::content
