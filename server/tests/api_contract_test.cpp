// What every call relies on: the error body, CORS, the client version, limits.

#include "support/test_server.hpp"

#include <gtest/gtest.h>

namespace boltwise::testing {
namespace {

class ApiContract : public ::testing::Test {
protected:
    TestServer server;

    // The contract's error body, with the correlation id of the answer's header.
    static void expect_error_body(const Reply& reply, int status, const std::string& type) {
        // Every error answer carries the same fields, and source is INTERNAL for all the cases
        // tested here.
        EXPECT_EQ(reply.status, status) << reply.body;
        EXPECT_EQ(reply.body["statusCode"], status);
        EXPECT_EQ(reply.body["type"], type);
        EXPECT_EQ(reply.body["source"], "INTERNAL");
        EXPECT_TRUE(reply.body["message"].is_string());
        EXPECT_TRUE(reply.body["timestamp"].is_string());
        // The correlation id in the body must equal the X-Correlation-Id header, so the two can be
        // matched.
        EXPECT_FALSE(reply.body["correlationId"].get<std::string>().empty());
        EXPECT_EQ(reply.body["correlationId"], reply.header("X-Correlation-Id"));
    }
};

TEST_F(ApiContract, UnknownPathsAnswer404) {
    const auto reply = server.get("/no-such-thing");
    expect_error_body(reply, 404, "NOT_FOUND");
    // A known path with a method it does not serve also answers 404.
    expect_error_body(server.send("POST", "/health", "{}", {}), 404, "NOT_FOUND");
}

// A token shaped like a real one but carrying a signature the server did not make must be refused
// like plain garbage.
TEST_F(ApiContract, ProtectedCallsNeedAValidToken) {
    const struct {
        const char* name;
        std::string token;
        const char* code;
    } cases[] = {
        {"no token", "", "AUTH_NO_TOKEN"},
        {"not a token", "garbage", "AUTH_INVALID_TOKEN"},
        {"forged token",
         "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxIiwiYWNjb3VudCI6MSwic2lkIjoieCIsImV4"
         "cCI6OTk5OTk5OTk5OX0.c2lnbmF0dXJl",
         "AUTH_INVALID_TOKEN"},
    };
    for (const auto& c : cases) {
        const auto reply = server.get("/users", c.token);
        expect_error_body(reply, 401, "UNAUTHORIZED");
        EXPECT_EQ(reply.body["code"], c.code) << c.name;
        // A plain 401 lets the client refresh; only a foreign record signs it out.
        EXPECT_EQ(reply.body["message"].get<std::string>().find("Access denied"),
                  std::string::npos);
    }
}

// 0.45.9 is refused while 0.46.0 passes, so 0.46.0 is the lowest accepted version. 0.9.0 is
// refused, which shows the parts compare as numbers, since 9 is below 46. 1.0.0-beta passes as
// above the minimum. A string that is not a version is refused.
TEST_F(ApiContract, ClientsOlderThanTheLowestVersionGet426) {
    const struct {
        const char* version;
        int status;
    } cases[] = {
        {"0.45.9", 426}, {"0.9.0", 426},  {"not-a-version", 426},
        {"0.46.0", 200}, {"0.46.1", 200}, {"1.0.0-beta", 200},
    };
    for (const auto& c : cases) {
        const auto reply = server.get("/health", "", {{"X-App-Version", c.version}});
        EXPECT_EQ(reply.status, c.status) << c.version;
        if (c.status == 426) {
            expect_error_body(reply, 426, "UPGRADE_REQUIRED");
            EXPECT_EQ(reply.body["details"]["minVersion"], TestServer::min_client_version);
        }
    }
    // Without an X-App-Version header the version check does not apply.
    EXPECT_EQ(server.get("/health").status, 200) << "callers that are not the app are let in";
}

TEST_F(ApiContract, CorsAnswersPreflightsForAllowedOriginsOnly) {
    // Both allowed origins must get a full preflight answer.
    for (const std::string origin : {"boltwise://app", "http://localhost:5173"}) {
        const auto preflight = server.send(
            "OPTIONS", "/auth", "",
            {{"Origin", origin},
             {"Access-Control-Request-Method", "POST"},
             {"Access-Control-Request-Headers", "authorization,content-type,x-app-version"}});
        EXPECT_EQ(preflight.status, 204) << origin;
        // The origin is echoed back exactly, not as a wildcard, because
        // Access-Control-Allow-Credentials true does not work with a wildcard.
        EXPECT_EQ(preflight.header("Access-Control-Allow-Origin"), origin);
        EXPECT_EQ(preflight.header("Access-Control-Allow-Credentials"), "true");
        const auto allowed = preflight.header("Access-Control-Allow-Headers");
        for (const char* header :
             {"Authorization", "Content-Type", "X-App-Version", "X-App-Platform"}) {
            EXPECT_NE(allowed.find(header), std::string::npos) << header;
        }

        const auto actual = server.get("/health", "", {{"Origin", origin}});
        EXPECT_EQ(actual.header("Access-Control-Allow-Origin"), origin);
        // Content-Disposition must be listed in the exposed headers, because CORS hides from
        // client scripts any response header not listed there.
        EXPECT_NE(actual.header("Access-Control-Expose-Headers").find("Content-Disposition"),
                  std::string::npos);
    }

    const auto foreign = server.send(
        "OPTIONS", "/auth", "",
        {{"Origin", "https://evil.example"}, {"Access-Control-Request-Method", "POST"}});
    // A preflight from an origin outside the list gets 403 and no allow header. A plain request
    // from it still gets an answer, but without the allow header.
    EXPECT_EQ(foreign.status, 403);
    EXPECT_EQ(foreign.header("Access-Control-Allow-Origin"), "");
    EXPECT_EQ(server.get("/health", "", {{"Origin", "https://evil.example"}})
                  .header("Access-Control-Allow-Origin"),
              "");
}

TEST_F(ApiContract, BadBodiesGet400AndChangeNothing) {
    const auto email = unique_email("body");
    const std::string valid =
        nlohmann::json{{"fullname", "A"}, {"email", email}, {"password", good_password}}.dump();
    const struct {
        const char* name;
        std::string body;
        const char* type;
        const char* message;
    } cases[] = {
        {"malformed JSON", valid.substr(0, valid.size() - 2), "BAD_REQUEST", "ERR_INVALID_JSON"},
        {"not an object", "[1, 2]", "BAD_REQUEST", "ERR_BODY_NOT_OBJECT"},
        {"oversized", std::string(65 * 1024, ' ') + valid, "BAD_REQUEST", "ERR_PAYLOAD_TOO_LARGE"},
        {"wrong type",
         nlohmann::json{{"fullname", 5}, {"email", email}, {"password", good_password}}.dump(),
         "VALIDATION", "ERR_FULLNAME_INVALID_TYPE_STRING"},
        {"missing field", nlohmann::json{{"email", email}, {"password", good_password}}.dump(),
         "VALIDATION", "ERR_FULLNAME_REQUIRED"},
        {"weak password",
         nlohmann::json{{"fullname", "A"}, {"email", email}, {"password", "abcdef"}}.dump(),
         "VALIDATION", "ERR_PASSWORD_SPECIAL_CHAR"},
        {"bad e-mail",
         nlohmann::json{{"fullname", "A"}, {"email", "a@b"}, {"password", good_password}}.dump(),
         "VALIDATION", "ERR_INVALID_EMAIL"},
    };
    for (const auto& c : cases) {
        const auto reply = server.send("POST", "/users", c.body, {});
        expect_error_body(reply, 400, c.type);
        EXPECT_EQ(reply.body["message"], c.message) << c.name;
    }
    // No mail was sent, which shows none of the bad bodies reached the sign-up transaction.
    EXPECT_TRUE(server.mails().empty()) << "no account was created";
    // The same address still signs up afterwards, so no bad body created the account.
    EXPECT_EQ(server.send("POST", "/users", valid, {}).status, 201) << "the address is still free";
}

TEST_F(ApiContract, ValidationListsEveryProblem) {
    const auto reply = server.post("/users", {{"fullname", ""}, {"email", 3}, {"password", "ab"}});
    expect_error_body(reply, 400, "VALIDATION");
    std::vector<std::string> messages;
    for (const auto& issue : reply.body["details"]) {
        messages.push_back(issue["field"].get<std::string>() + ":" +
                           issue["message"].get<std::string>());
    }
    // The details follow field order and list every failed rule of a field: the two-letter
    // password breaks three rules at once, and an empty fullname counts as missing.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "fullname:ERR_FULLNAME_REQUIRED",
                            "email:ERR_EMAIL_INVALID_TYPE_STRING",
                            "password:ERR_PASSWORD_MIN",
                            "password:ERR_PASSWORD_SPECIAL_CHAR",
                            "password:ERR_PASSWORD_NUMBER",
                        }));
}

// An address already in use answers 409 CONFLICT with ERR_EMAIL_ALREADY_EXISTS, the error sign_up
// throws.
TEST_F(ApiContract, SignUpRefusesAnAddressInUse) {
    const auto email = unique_email("twice");
    server.create_verified_user(email, good_password);
    const auto again =
        server.post("/users", {{"fullname", "B"}, {"email", email}, {"password", good_password}});
    expect_error_body(again, 409, "CONFLICT");
    EXPECT_EQ(again.body["message"], "ERR_EMAIL_ALREADY_EXISTS");
}

} // namespace
} // namespace boltwise::testing
