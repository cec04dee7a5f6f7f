// Saved views: a member's menu entries, their checks, and the wall between workspaces.

#include "support/test_server.hpp"

#include <gtest/gtest.h>

namespace boltwise::testing {
namespace {

// Two users are signed up separately. The last test uses second as the caller from another
// workspace.
class ApiViews : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto* token : {&first, &second}) {
            const auto email = unique_email("views");
            server.create_verified_user(email, good_password);
            *token = server.sign_in(email, good_password).access_token;
        }
    }

    TestServer server;
    std::string first;
    std::string second;
    // A valid view body that each test copies and varies. The nested params object must come back
    // exactly as sent.
    const nlohmann::json input{
        {"name", "Mobiles en 1234"},
        {"route", "/customers"},
        {"params", {{"filters", {{"mobile", "1234"}}}, {"sort", "fullname"}}},
        {"pinned", false},
        {"isShared", false},
    };
};

TEST_F(ApiViews, CreatesListsReplacesPinsAndDeletes) {
    const auto created = server.post("/views", input, first);
    ASSERT_EQ(created.status, 201) << created.body;
    EXPECT_EQ(created.body["params"], input["params"]);
    EXPECT_EQ(created.body["pinned"], false);
    // The first view of a member starts at order 0.
    EXPECT_EQ(created.body["order"], 0);
    const std::string path = "/views/" + created.body["uuid"].get<std::string>();
    // Listing answers exactly the created view, so list and create return the same shape.
    EXPECT_EQ(server.get("/views", first).body, nlohmann::json::array({created.body}));

    auto change = input;
    change["name"] = "Clients 1234";
    // Dropping params from a replace makes it come back null, not the old value, so PUT replaces
    // the whole view rather than merging.
    change.erase("params");
    const auto replaced = server.put(path, change, first);
    ASSERT_EQ(replaced.status, 200) << replaced.body;
    EXPECT_EQ(replaced.body["name"], "Clients 1234");
    EXPECT_EQ(replaced.body["params"], nullptr);

    // The helpers have no PATCH method, so send is called with the bearer header written out.
    const auto pinned = server.send("PATCH", path + "/pin", R"({"pinned":true})",
                                    {{"Authorization", "Bearer " + first}});
    ASSERT_EQ(pinned.status, 200) << pinned.body;
    EXPECT_EQ(pinned.body["pinned"], true);
    EXPECT_EQ(server.get("/views", first).body[0]["pinned"], true);

    EXPECT_EQ(server.del(path, first).status, 204);
    EXPECT_EQ(server.get("/views", first).body, nlohmann::json::array());
    // A second delete of the same view answers 404, not 204.
    EXPECT_EQ(server.del(path, first).status, 404);
}

TEST_F(ApiViews, BadBodiesAreRefusedAndChangeNothing) {
    const auto kept = server.post("/views", input, first).body;
    const std::string path = "/views/" + kept["uuid"].get<std::string>();
    // Each case changes one field of the valid input, so the expected message names its only
    // fault.
    const struct {
        nlohmann::json change;
        const char* message;
    } cases[] = {
        {{{"name", "  "}}, "ERR_NAME_REQUIRED"},
        {{{"name", std::string(101, 'n')}}, "ERR_NAME_TOO_LONG"},
        {{{"route", ""}}, "ERR_ROUTE_REQUIRED"},
        {{{"params", "sort=fullname"}}, "ERR_PARAMS_INVALID_TYPE_OBJECT"},
        {{{"pinned", "yes"}}, "ERR_PINNED_INVALID_TYPE_BOOLEAN"},
    };
    for (const auto& c : cases) {
        auto body = input;
        // update overwrites only the keys in the change, so every other field stays valid.
        body.update(c.change);
        for (const auto& reply :
             {server.post("/views", body, first), server.put(path, body, first)}) {
            EXPECT_EQ(reply.status, 400) << c.change;
            EXPECT_EQ(reply.body["message"], c.message) << c.change;
        }
    }
    // An empty object leaves out the pinned flag that the pin route needs.
    const auto no_flag =
        server.send("PATCH", path + "/pin", "{}", {{"Authorization", "Bearer " + first}});
    EXPECT_EQ(no_flag.body["message"], "ERR_PINNED_REQUIRED");
    // After every refused request the list still holds just the untouched view, so none of them
    // created or changed anything.
    EXPECT_EQ(server.get("/views", first).body, nlohmann::json::array({kept}));
}

TEST_F(ApiViews, AnotherWorkspaceSeesNothing) {
    auto shared = input;
    // Even a view marked shared must stay invisible outside its workspace.
    shared["isShared"] = true;
    const auto mine = server.post("/views", shared, first).body;
    const std::string path = "/views/" + mine["uuid"].get<std::string>();

    EXPECT_EQ(server.get("/views", second).body, nlohmann::json::array());
    // Each write from the other workspace answers 404, the same as for a view that does not exist.
    EXPECT_EQ(server.put(path, input, second).status, 404);
    EXPECT_EQ(server
                  .send("PATCH", path + "/pin", R"({"pinned":true})",
                        {{"Authorization", "Bearer " + second}})
                  .status,
              404);
    EXPECT_EQ(server.del(path, second).status, 404);
    // The owner still sees the view exactly as created, so none of those requests changed it.
    EXPECT_EQ(server.get("/views", first).body, nlohmann::json::array({mine}));
}

} // namespace
} // namespace boltwise::testing
