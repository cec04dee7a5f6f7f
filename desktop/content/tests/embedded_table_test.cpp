/*
 * Checks the web client built into the binary. The entry page's policy header must start with the
 * configured policy and list the hash of its one inline boot script. Every script the page loads
 * by src must be in the table, must decompress, and must have its hash in the same policy.
 */
#include "boltwise/content/config.hpp"
#include "boltwise/content/embedded.hpp"
#include "boltwise/content/response.hpp"
#include "boltwise/content/script_hashes.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace boltwise::content {
namespace {

// Runs against the web client built into this binary from webapp/dist.
TEST(EmbeddedTable, EntryPagePolicyListsItsBootScript) {
    const ContentTable& table = embedded_table();
    // The lookup key keeps its leading slash, while answer_request takes the raw request path.
    ASSERT_TRUE(table.find("/index.html"));

    const Response response = answer_request(table, "/index.html");
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.mime_type, "text/html");
    const auto boot_scripts = inline_scripts(response.body);
    ASSERT_EQ(boot_scripts.size(), 1U) << "the entry page has one inline boot script";

    ASSERT_EQ(response.headers.size(), 1U);
    EXPECT_EQ(response.headers[0].name, "Content-Security-Policy");
    const std::string& policy = response.headers[0].value;
    EXPECT_TRUE(policy.starts_with(kContentSecurityPolicy));
    // The policy lists each hash wrapped in single quotes, so the search includes them.
    EXPECT_NE(policy.find("'" + script_hash(boot_scripts[0]) + "'"), std::string::npos) << policy;
}

TEST(EmbeddedTable, EveryScriptTheEntryPageLoadsIsServedAndHashed) {
    const ContentTable& table = embedded_table();
    const Response page = answer_request(table, "/");
    const std::string& policy = page.headers.at(0).value;
    // Each src="/….js" of the entry page is a table entry whose hash is in the policy.
    std::size_t found = 0;
    // Each match starts a src value; it runs from five characters past the match to the next
    // double quote. For example, src="/assets/a.js" yields /assets/a.js.
    for (std::size_t at = page.body.find("src=\""); at != std::string::npos;
         at = page.body.find("src=\"", at + 1)) {
        const std::size_t start = at + 5;
        const std::string path = page.body.substr(start, page.body.find('"', start) - start);
        // Only script sources are checked; images and other src values are skipped.
        if (!path.ends_with(".js")) {
            continue;
        }
        ++found;
        const auto script = table.find(path);
        ASSERT_TRUE(script) << path;
        const auto bytes = ContentTable::decompress(*script);
        ASSERT_TRUE(bytes) << path;
        EXPECT_NE(policy.find("'" + script_hash(*bytes) + "'"), std::string::npos) << path;
    }
    // Guards against a page whose markup changed so that no script is found at all.
    EXPECT_GT(found, 0U);
}

} // namespace
} // namespace boltwise::content
