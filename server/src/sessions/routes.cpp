/*
 * Registers the four authentication endpoints and shapes their JSON. Signing in and refreshing are
 * public and take a JSON body. Logging out and validating need an authenticated caller and act on
 * that caller's session. Each handler delegates all rules and errors to the sessions service.
 */
#include "sessions/routes.hpp"

#include "http/json_io.hpp"
#include "sessions/service.hpp"
#include "users/views.hpp"

#include "json/fields.hpp"

namespace boltwise::sessions {

void register_routes(http::Router& router, const Services& services) {
    using http::Access;

    router.post("/auth", Access::Public,
                [&services](const http::Request& req, httplib::Response& res) {
                    // The body is read and finish() is called before sign_in, so any error they
                    // raise stops the request before the throttles or database are touched.
                    json::FieldReader fields{req.json_object()};
                    const auto login = fields.required_text("username");
                    const auto password = fields.required_text("password");
                    fields.finish();
                    const auto signed_in = sign_in(services, login, password, req.client_address());
                    // The response carries the user view, the account's preferences and beta flag,
                    // and both tokens. The refresh token is the only copy the client gets.
                    http::send_json(res, {{"user", users::session_user_json(signed_in.user)},
                                          {"account",
                                           {{"preferences", signed_in.account.preferences},
                                            {"isBetaAccount", signed_in.account.is_beta}}},
                                          {"accessToken", signed_in.tokens.access_token},
                                          {"refreshToken", signed_in.tokens.refresh_token}});
                });

    router.post("/auth/refresh-token", Access::Public,
                [&services](const http::Request& req, httplib::Response& res) {
                    json::FieldReader fields{req.json_object()};
                    const auto token = fields.required_text("refreshToken");
                    fields.finish();
                    // Errors from refresh propagate as its 401 codes; on success, both tokens are
                    // new.
                    const auto tokens = refresh(services, token);
                    http::send_json(res, {{"accessToken", tokens.access_token},
                                          {"refreshToken", tokens.refresh_token}});
                });

    router.post("/auth/logout", Access::Authenticated,
                [&services](const http::Request& req, httplib::Response& res) {
                    // Answers 204 even when no matching session was found, since sign_out then
                    // does nothing.
                    sign_out(services, req.caller());
                    http::send_no_content(res);
                });

    router.get("/auth/validate", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // check_session consults the database, so a session revoked or a user removed
                   // since the access token was issued is reported here as 401.
                   check_session(services, req.caller());
                   http::send_json(res, {{"valid", true}});
               });
}

} // namespace boltwise::sessions
