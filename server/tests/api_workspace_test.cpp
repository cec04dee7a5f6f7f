// A workspace's members, shop identity and preferences, and the wall between workspaces.

#include "support/test_server.hpp"

#include <gtest/gtest.h>

namespace boltwise::testing {
namespace {

// Two shops, each with its own user signed up, verified and signed in. Their member records are
// read back from /users.
class ApiWorkspace : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto* shop : {&first, &second}) {
            shop->email = unique_email("shop");
            server.create_verified_user(shop->email, good_password);
            shop->token = server.sign_in(shop->email, good_password).access_token;
            // Right after sign-up the member list holds only the caller, as the first test checks,
            // so item 0 is the shop's own user.
            shop->user = server.get("/users", shop->token).body["items"][0];
        }
    }

    // What the tests need to act as one shop: the address it signed up with, its access token, and
    // its member record.
    struct Shop {
        std::string email;
        std::string token;
        nlohmann::json user;
    };

    TestServer server;
    Shop first;
    Shop second;
};

TEST_F(ApiWorkspace, ListsAndReadsItsOwnMembers) {
    const auto list = server.get("/users", first.token);
    ASSERT_EQ(list.status, 200);
    // A fresh workspace has one member on a single page.
    EXPECT_EQ(list.body["total"], 1);
    EXPECT_EQ(list.body["page"], 1);
    EXPECT_EQ(list.body["totalPages"], 1);
    ASSERT_EQ(list.body["items"].size(), 1U);
    EXPECT_EQ(first.user["email"], first.email);

    // A member can be fetched by numeric id or by uuid. dump turns the integer id into its digits,
    // so both keys form a valid path.
    for (const auto& key : {first.user["id"].dump(), first.user["uuid"].get<std::string>()}) {
        const auto member = server.get("/users/" + key, first.token);
        EXPECT_EQ(member.status, 200) << key;
        EXPECT_EQ(member.body["uuid"], first.user["uuid"]);
    }
}

TEST_F(ApiWorkspace, CannotReadAnotherWorkspace) {
    // Both keys of the other shop's user answer 404 with ERR_USER_NOT_FOUND, the same as an
    // unknown user.
    for (const auto& key : {second.user["id"].dump(), second.user["uuid"].get<std::string>()}) {
        const auto member = server.get("/users/" + key, first.token);
        EXPECT_EQ(member.status, 404) << key;
        EXPECT_EQ(member.body["message"], "ERR_USER_NOT_FOUND");
    }
    const auto first_brand = server.get("/brands", first.token);
    const auto second_brand = server.get("/brands", second.token);
    ASSERT_EQ(first_brand.status, 200);
    // Each workspace has its own brand, and the brand's email is filled from the address the shop
    // signed up with.
    EXPECT_NE(first_brand.body["uuid"], second_brand.body["uuid"]);
    EXPECT_EQ(first_brand.body["email"], first.email);

    // Changing the first shop's currency must leave the second on its default, CAD.
    ASSERT_EQ(server.put("/account/preferences", {{"currency", "USD"}}, first.token).status, 200);
    EXPECT_EQ(server.get("/account/preferences", second.token).body["preferences"]["currency"],
              "CAD");
}

TEST_F(ApiWorkspace, BrandAddressFieldsAreSnakeCaseTexts) {
    const auto brand = server.get("/brands", first.token).body;
    for (const char* field : {"name", "street_number", "address_line_1", "address_line_2", "city",
                              "region", "postcode", "country"}) {
        // A new brand has every address field as an empty string, not null or missing, under
        // snake_case names.
        EXPECT_EQ(brand["address"][field], "") << field;
    }
}

TEST_F(ApiWorkspace, ANewWorkspaceHasItsOwnOpenSetup) {
    const auto first_setup = server.get("/features/setup", first.token);
    const auto second_setup = server.get("/features/setup", second.token);
    ASSERT_EQ(first_setup.status, 200);
    ASSERT_TRUE(first_setup.body.is_array()) << first_setup.body;
    // A new workspace has exactly one open SETUP feature with an integer id. The two workspaces
    // get different ids, and the route refuses a caller without a token.
    ASSERT_EQ(first_setup.body.size(), 1U) << first_setup.body;
    EXPECT_EQ(first_setup.body[0]["type"], "SETUP");
    EXPECT_TRUE(first_setup.body[0]["id"].is_number_integer());
    ASSERT_EQ(second_setup.body.size(), 1U);
    EXPECT_NE(second_setup.body[0]["id"], first_setup.body[0]["id"]);
    EXPECT_EQ(server.get("/features/setup").status, 401);
}

TEST_F(ApiWorkspace, PreferencesStartWithDefaultsAndMergeChanges) {
    const auto initial = server.get("/account/preferences", first.token);
    ASSERT_EQ(initial.status, 200);
    const auto& defaults = initial.body["preferences"];
    EXPECT_EQ(defaults["invoiceStartNumber"], 1);
    EXPECT_EQ(defaults["language"], "fr-CA");
    EXPECT_EQ(defaults["dateTime"]["dateFormat"], "MM/DD/YYYY");
    EXPECT_EQ(defaults["dateTime"]["timezone"], "America/Toronto");
    EXPECT_EQ(defaults["showCustomerTaxId"], true);

    // The body sets only some fields, and dateTime carries only timeFormat. The checks below show
    // that fields left out keep their values.
    const auto saved =
        server.put("/account/preferences",
                   {{"invoiceStartNumber", 1000},
                    {"dateTime", {{"timeFormat", "hh:mm A"}}},
                    {"hourlyRates", {{"rateType", "STANDARD"}, {"valuePerUnit", 95.5}}}},
                   first.token);
    ASSERT_EQ(saved.status, 200) << saved.body;
    // Reading through /accounts must give the same preferences the PUT answered with.
    const auto read = server.get("/accounts", first.token).body["preferences"];
    EXPECT_EQ(read, saved.body["preferences"]);
    EXPECT_EQ(read["invoiceStartNumber"], 1000);
    EXPECT_EQ(read["dateTime"]["timeFormat"], "hh:mm A");
    EXPECT_EQ(read["dateTime"]["dateFormat"], "MM/DD/YYYY") << "untouched fields stay";
    // 95.5 is sent as a JSON number and read back as the text "95.5".
    EXPECT_EQ(read["hourlyRates"]["valuePerUnit"], "95.5") << "money is kept as decimal text";
}

TEST_F(ApiWorkspace, InvalidPreferencesAreRefusedWhole) {
    // currency USD is accepted on its own in the test above. Here it rides with faulty values, and
    // details must list three faults.
    const auto refused =
        server.put("/account/preferences",
                   {{"currency", "USD"},
                    {"invoiceStartNumber", 0},
                    {"hourlyRates", {{"rateType", "HOURLY"}, {"valuePerUnit", "12,5"}}}},
                   first.token);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["type"], "VALIDATION");
    EXPECT_EQ(refused.body["details"].size(), 3U) << refused.body;
    // Because the change is refused as a whole, even the valid currency is not kept.
    EXPECT_EQ(server.get("/account/preferences", first.token).body["preferences"]["currency"],
              "CAD")
        << "nothing of a refused change is kept";
}

} // namespace
} // namespace boltwise::testing
