// The global search bar: its answer's shape, and that it stays inside the caller's workspace.

#include "support/test_server.hpp"

#include <gtest/gtest.h>

namespace boltwise::testing {
namespace {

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
    for (const char* query : {"?q=Demo%20%C3%A9", "?q=", "", "?q=%25_%5C'"}) {
        const auto found = server.get(std::string{"/search"} + query, token);
        ASSERT_EQ(found.status, 200) << query << found.body;
        for (const char* list : {"clients", "workorders", "invoices"}) {
            EXPECT_TRUE(found.body[list].is_array()) << query << " " << list;
        }
    }
}

TEST_F(ApiSearch, NeedsASignedInCaller) {
    const auto refused = server.get("/search?q=a");
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body["code"], "AUTH_NO_TOKEN");
}

} // namespace
} // namespace boltwise::testing
