// Signing up, verifying, signing in, refreshing and signing out, over HTTP.

#include "support/test_server.hpp"

#include <gtest/gtest.h>

namespace boltwise::testing {
namespace {

// gtest builds the fixture anew for every test, so each test starts with its own TestServer.
class ApiAuth : public ::testing::Test {
protected:
    TestServer server;
};

TEST_F(ApiAuth, SignUpVerifySignInRefreshAndSignOut) {
    // Tests make addresses with unique_email instead of fixed strings, because sign-up answers 409
    // for an address already in use.
    const auto email = unique_email("Marie.Tremblay");
    const auto signed_up = server.post("/users", {{"fullname", "Marie Tremblay"},
                                                  {"email", email},
                                                  {"password", good_password},
                                                  {"newsletterOptin", true}});
    // ASSERT ends the test here, since every step after it needs the created user.
    ASSERT_EQ(signed_up.status, 201) << signed_up.body;
    EXPECT_EQ(signed_up.body["permissionFlags"], "ADMINISTRATOR");
    EXPECT_EQ(signed_up.body["verified"], false);
    // Neither the plain password nor its hash may appear in the sign-up answer.
    EXPECT_FALSE(signed_up.body.contains("password"));
    EXPECT_FALSE(signed_up.body.contains("passwordHash"));

    // Not verified yet: the right password is refused with 403.
    const auto early = server.post("/auth", {{"username", email}, {"password", good_password}});
    // The answer is 403, not 401: the password is right but the account is unverified, unlike the
    // 401 given for wrong credentials below.
    EXPECT_EQ(early.status, 403) << early.body;
    EXPECT_EQ(early.body["type"], "FORBIDDEN");

    // The code is read from the mail that sign-up sent, the one issued inside the sign-up
    // transaction.
    const auto code = server.code_mailed_to(email);
    const auto verified = server.get("/users/verify/" + code);
    ASSERT_EQ(verified.status, 200) << verified.body;
    EXPECT_EQ(verified.body["type"], "VERIFICATION");
    // needsPassword is false for a verification code and true for a password reset code, as the
    // lost-password test checks.
    EXPECT_EQ(verified.body["needsPassword"], false);
    EXPECT_EQ(verified.body["user"]["email"], email);
    EXPECT_EQ(verified.body["user"]["verified"], true);
    // Using the same code a second time answers 400.
    EXPECT_EQ(server.get("/users/verify/" + code).status, 400) << "a code is used once";

    // Signing in by user name works as well as by e-mail, in any case.
    const auto username = signed_up.body["username"].get<std::string>();
    // Upper-casing the user name checks that sign-in by name ignores case.
    auto upper = username;
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
    server.sign_in(upper, good_password);

    const auto session = server.sign_in(email, good_password);
    const auto& answer = session.answer;
    for (const char* field : {"user", "account", "accessToken", "refreshToken"}) {
        EXPECT_TRUE(answer.contains(field)) << field;
    }
    EXPECT_EQ(answer["user"]["uuid"], signed_up.body["uuid"]);
    // The sign-in answer carries the session form of the user, so internal ids and time stamps
    // must be absent.
    for (const char* hidden : {"id", "accountId", "createdAt", "updatedAt", "deletedAt"}) {
        EXPECT_FALSE(answer["user"].contains(hidden)) << hidden;
    }
    // A signed-up account gets default preferences, whose currency here is CAD, and is not a beta
    // account.
    EXPECT_EQ(answer["account"]["preferences"]["currency"], "CAD");
    EXPECT_EQ(answer["account"]["isBetaAccount"], false);
    EXPECT_EQ(server.get("/auth/validate", session.access_token).status, 200);

    const auto refreshed =
        server.post("/auth/refresh-token", {{"refreshToken", session.refresh_token}});
    ASSERT_EQ(refreshed.status, 200) << refreshed.body;
    const auto access = refreshed.body["accessToken"].get<std::string>();
    const auto refresh = refreshed.body["refreshToken"].get<std::string>();
    // Refreshing rotates the refresh token, so a new one is issued on each call.
    EXPECT_NE(refresh, session.refresh_token);
    EXPECT_EQ(server.get("/users", access).status, 200);

    EXPECT_EQ(server.post("/auth/logout", nullptr, access).status, 204);
    const auto after = server.get("/auth/validate", access);
    // After logout, the access token is refused with AUTH_SESSION_EXPIRED, not as an invalid
    // token.
    EXPECT_EQ(after.status, 401);
    EXPECT_EQ(after.body["code"], "AUTH_SESSION_EXPIRED");
    EXPECT_EQ(server.post("/auth/refresh-token", {{"refreshToken", refresh}}).status, 401)
        << "signing out ends the session's refresh token";
}

// Presenting a refresh token that was already rotated ends the whole session, not just that one
// token.
TEST_F(ApiAuth, ReusingARotatedRefreshTokenRevokesTheWholeSession) {
    const auto email = unique_email("reuse");
    server.create_verified_user(email, good_password);
    const auto session = server.sign_in(email, good_password);

    const auto first =
        server.post("/auth/refresh-token", {{"refreshToken", session.refresh_token}});
    ASSERT_EQ(first.status, 200);
    const auto reused =
        server.post("/auth/refresh-token", {{"refreshToken", session.refresh_token}});
    EXPECT_EQ(reused.status, 401);
    EXPECT_EQ(reused.body["code"], "AUTH_SESSION_EXPIRED");

    // The newer token of the same family no longer works either.
    const auto newer =
        server.post("/auth/refresh-token", {{"refreshToken", first.body["refreshToken"]}});
    EXPECT_EQ(newer.status, 401);
    // The access token from the rotation is refused too, because it belongs to the ended session.
    EXPECT_EQ(server.get("/auth/validate", first.body["accessToken"]).status, 401);

    // Another sign-in is a separate session and is not affected.
    const auto other = server.sign_in(email, good_password);
    EXPECT_EQ(server.post("/auth/refresh-token", {{"refreshToken", other.refresh_token}}).status,
              200);
}

TEST_F(ApiAuth, RefusesWrongCredentialsTheSameWay) {
    const auto email = unique_email("wrong");
    server.create_verified_user(email, good_password);
    struct Case {
        const char* name;
        std::string login;
        std::string password;
    };
    // All three cases must give exactly the same status and error fields, so the answer does not
    // show whether the login exists.
    const Case cases[] = {
        {"wrong password", email, "Garage#2025"},
        {"unknown user", unique_email("nobody"), good_password},
        {"unknown user name", "nobody_here", good_password},
    };
    for (const auto& c : cases) {
        const auto reply = server.post("/auth", {{"username", c.login}, {"password", c.password}});
        EXPECT_EQ(reply.status, 401) << c.name;
        EXPECT_EQ(reply.body["code"], "AUTH_INVALID_CREDENTIALS") << c.name;
        EXPECT_EQ(reply.body["message"], "ERR_INVALID_CREDENTIALS") << c.name;
        EXPECT_EQ(reply.body["type"], "UNAUTHORIZED") << c.name;
    }
}

TEST_F(ApiAuth, SlowsDownRepeatedFailuresForOneUserName) {
    const auto email = unique_email("guess");
    server.create_verified_user(email, good_password);
    // Five wrong passwords in a row for one user name are enough to start the slowdown.
    for (int attempt = 0; attempt != 5; ++attempt) {
        EXPECT_EQ(server.post("/auth", {{"username", email}, {"password", "Wrong#123"}}).status,
                  401);
    }
    // Even the right password must now wait.
    const auto throttled = server.post("/auth", {{"username", email}, {"password", good_password}});
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.body["type"], "RATE_LIMIT");
    // The wait is given both in details.retryAfter, at least one second, and in the Retry-After
    // header.
    EXPECT_GE(throttled.body["details"]["retryAfter"].get<int>(), 1);
    EXPECT_FALSE(throttled.header("Retry-After").empty());
}

TEST_F(ApiAuth, LostPasswordAnswersAlikeAndResetsWithTheMailedCode) {
    const auto email = unique_email("forgot");
    server.create_verified_user(email, good_password);
    const auto old_session = server.sign_in(email, good_password);
    const auto mails_before = server.mails().size();

    // An unknown address still answers 204 and sends no mail, so the answer does not show which
    // logins exist.
    const auto unknown = server.post("/lost-password", {{"username", unique_email("ghost")}});
    EXPECT_EQ(unknown.status, 204);
    EXPECT_EQ(server.mails().size(), mails_before) << "nothing is sent for an unknown user";

    const auto known = server.post("/lost-password", {{"username", email}});
    EXPECT_EQ(known.status, unknown.status);
    // Status and body must match the unknown case exactly.
    EXPECT_EQ(known.body, unknown.body);
    const auto code = server.code_mailed_to(email);

    const auto checked = server.get("/users/verify/" + code);
    ASSERT_EQ(checked.status, 200) << checked.body;
    EXPECT_EQ(checked.body["type"], "PASSWORD_RESET");
    EXPECT_EQ(checked.body["needsPassword"], true);
    EXPECT_EQ(checked.body["user"]["email"], email);

    // A weak new password fails validation and leaves the code usable, as the next call with the
    // same code succeeds.
    const auto weak = server.put("/users/reset-password/" + code, {{"password", "abcdef"}});
    EXPECT_EQ(weak.status, 400);
    EXPECT_EQ(weak.body["type"], "VALIDATION");

    const std::string new_password = "Atelier!99";
    EXPECT_EQ(server.put("/users/reset-password/" + code, {{"password", new_password}}).status,
              204);
    EXPECT_EQ(server.put("/users/reset-password/" + code, {{"password", new_password}}).status, 400)
        << "a reset code is used once";
    // After the reset, the old password no longer signs in.
    EXPECT_EQ(server.post("/auth", {{"username", email}, {"password", good_password}}).status, 401);
    server.sign_in(email, new_password);
    // The refresh token from before the reset must be refused once the password has changed.
    EXPECT_EQ(
        server.post("/auth/refresh-token", {{"refreshToken", old_session.refresh_token}}).status,
        401)
        << "a new password ends the sessions opened with the old one";
}

TEST(ApiDemo, CreatesTheDemoWorkspaceOnce) {
    const std::string password = "Demo#2024";
    // The callback edits the options before the server starts; here it fixes the demo password.
    TestServer server{[&](config::Options& options) { options.demo_password = password; }};
    // With a configured password there is nothing generated to report, so ensure_demo_workspace
    // returns nullopt.
    EXPECT_EQ(server.application().ensure_demo_workspace(), std::nullopt)
        << "a given password is not shown again";
    const auto session = server.sign_in("demo", password);
    EXPECT_EQ(session.answer["user"]["verified"], true);
    EXPECT_EQ(session.answer["user"]["permissionFlags"], "ADMINISTRATOR");

    const auto brand = server.get("/brands", session.access_token);
    // The demo brand must carry the shop name in its address.
    EXPECT_EQ(brand.body["address"]["name"], "Garage démo") << "the side bar shows the shop's name";
    // The demo workspace is created with its setup already done, so no setup step is listed.
    EXPECT_EQ(server.get("/features/setup", session.access_token).body, nlohmann::json::array())
        << "the demo shop is already set up";
    const auto customers = server.get("/customers?limit=30", session.access_token).body;
    EXPECT_GE(customers["total"], 200) << "enough customers to page through";
    EXPECT_EQ(customers["items"].size(), 30U);
    EXPECT_FALSE(server.get("/search?q=tremblay", session.access_token).body["clients"].empty());

    // A second call must find the existing workspace and add no member and no customer.
    EXPECT_EQ(server.application().ensure_demo_workspace(), std::nullopt);
    const auto members = server.get("/users", session.access_token);
    EXPECT_EQ(members.body["total"], 1) << "a second start adds nothing";
    EXPECT_EQ(server.get("/customers", session.access_token).body["total"], customers["total"]);
    server.sign_in("demo", password);
}

// Without a configured password, a password is generated and returned; it must sign in as demo.
TEST(ApiDemo, GeneratesAPasswordThatSignsIn) {
    TestServer server;
    const auto password = server.application().ensure_demo_workspace();
    ASSERT_TRUE(password.has_value());
    server.sign_in("demo", *password);
}

} // namespace
} // namespace boltwise::testing
