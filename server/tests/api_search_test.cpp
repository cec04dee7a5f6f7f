// The global search bar: its answer's shape, and that it stays inside the caller's workspace.

#include "support/test_server.hpp"

#include <gtest/gtest.h>

namespace boltwise::testing {
namespace {

// Each test gets its own server and a user who is signed up, verified and signed in, so the
// searched workspace holds only what the test itself adds.
class ApiSearch : public ::testing::Test {
protected:
    void SetUp() override {
        const auto email = unique_email("search");
        server.create_verified_user(email, good_password);
        token = server.sign_in(email, good_password).access_token;
    }

    TestServer server;
    std::string token;
};

TEST_F(ApiSearch, AnswersTheThreeListsTheBarReads) {
    // The queries are an encoded space and accented letter, an empty q, no q at all, and percent,
    // underscore, backslash and quote. Each must still answer 200 with all three lists present as
    // arrays.
    for (const char* query : {"?q=Demo%20%C3%A9", "?q=", "", "?q=%25_%5C'"}) {
        const auto found = server.get(std::string{"/search"} + query, token);
        ASSERT_EQ(found.status, 200) << query << found.body;
        for (const char* list : {"clients", "workorders", "invoices"}) {
            EXPECT_TRUE(found.body[list].is_array()) << query << " " << list;
        }
    }
}

TEST_F(ApiSearch, FindsACustomerByTheDigitsOfItsMobileHoweverWritten) {
    const nlohmann::json customer{{"fullname", "Lise Gagnon"},
                                  {"mobile", "(514) 555-0199"},
                                  {"address", {{"type", "BILLING"}}}};
    ASSERT_EQ(server.post("/customers", customer, token).status, 201);
    // Bare digits, a dashed prefix, a spaced tail and the surname must each find exactly this
    // customer, so the mobile is matched by its digits whatever punctuation the query holds.
    for (const char* query : {"?q=5145550199", "?q=514-555", "?q=555%200199", "?q=Gagnon"}) {
        const auto found = server.get(std::string{"/search"} + query, token);
        ASSERT_EQ(found.body["clients"].size(), 1U) << query << found.body;
        EXPECT_EQ(found.body["clients"][0]["fullname"], "Lise Gagnon") << query;
    }
    // A query of punctuation alone must not match every customer, so the client list comes back
    // empty.
    EXPECT_TRUE(server.get("/search?q=-", token).body["clients"].empty());
}

TEST_F(ApiSearch, NeedsASignedInCaller) {
    // No token is passed, so with_token sends no Authorization header at all.
    const auto refused = server.get("/search?q=a");
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body["code"], "AUTH_NO_TOKEN");
}

} // namespace
} // namespace boltwise::testing
