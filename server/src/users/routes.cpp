/*
 * Maps the user HTTP endpoints onto the sign-up, verification, recovery and member functions.
 * Request bodies go through a json::FieldReader, ending with finish; each handler then calls one
 * service function and writes its result as JSON or as an empty reply. The handlers capture
 * `services` by reference, so it must outlive the router.
 */
#include "users/routes.hpp"

#include "http/json_io.hpp"
#include "users/members.hpp"
#include "users/recovery.hpp"
#include "users/rules.hpp"
#include "users/signup.hpp"
#include "users/views.hpp"

namespace boltwise::users {
namespace {

SignUpRequest read_sign_up(const nlohmann::json& body) {
    json::FieldReader fields{body};
    SignUpRequest request;
    // Trimming comes before the 255 limit, so surrounding blanks do not count; the limit is in
    // bytes.
    request.fullname = trim(fields.required_text("fullname"));
    if (request.fullname.size() > 255) {
        fields.fail("fullname", "ERR_FULLNAME_MAX_LENGTH");
    }
    request.email = normalise_email(fields.required_text("email"));
    // An empty address is not checked for format here.
    if (!request.email.empty() && !is_valid_email(request.email)) {
        fields.fail("email", "ERR_INVALID_EMAIL");
    }
    // The password is not trimmed, so any blanks in it count toward the rule.
    request.password = fields.required_text("password");
    check_password(fields, request.password);
    // A missing newsletterOptin means no.
    request.newsletter_optin = fields.optional_bool("newsletterOptin").value_or(false);
    fields.finish();
    return request;
}

std::string read_new_password(const nlohmann::json& body) {
    json::FieldReader fields{body};
    auto password = fields.required_text("password");
    check_password(fields, password);
    fields.finish();
    return password;
}

} // namespace

void register_routes(http::Router& router, const Services& services) {
    using http::Access;

    router.post("/users", Access::Public,
                [&services](const http::Request& req, httplib::Response& res) {
                    // The created user is answered with status 201.
                    const auto user = sign_up(services, read_sign_up(req.json_object()));
                    http::send_json(res, user_json(user), 201);
                });

    router.get("/users/verify/{token}", Access::Public,
               [&services](const http::Request& req, httplib::Response& res) {
                   const auto result = verify_code(services, req.path_parameter("token"));
                   // The type is reported by name, the same names the code purposes are stored
                   // under.
                   nlohmann::json body{
                       {"type", result.type == CodePurpose::Verification ? "VERIFICATION"
                                                                         : "PASSWORD_RESET"},
                       {"user", session_user_json(result.user)},
                       {"needsPassword", result.needs_password},
                   };
                   // passwordResetToken appears only when verification issued one, for a user who
                   // still has no password.
                   if (result.password_reset_token) {
                       body["passwordResetToken"] = *result.password_reset_token;
                   }
                   http::send_json(res, body);
               });

    router.put("/users/reset-password/{token}", Access::Public,
               [&services](const http::Request& req, httplib::Response& res) {
                   // The token comes from the path and the new password from the body, which is
                   // checked against the password rule.
                   reset_password(services, req.path_parameter("token"),
                                  read_new_password(req.json_object()));
                   http::send_no_content(res);
               });

    router.post("/lost-password", Access::Public,
                [&services](const http::Request& req, httplib::Response& res) {
                    json::FieldReader fields{req.json_object()};
                    // The login is trimmed but not lower-cased; find_user_by_login deals with
                    // case.
                    const auto login = trim(fields.required_text("username"));
                    fields.finish();
                    // The reply is the same whether or not a mail went out.
                    send_password_reset(services, login);
                    http::send_no_content(res);
                });

    router.get("/users", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // page and limit stay absent when not given, which list_members turns into page
                   // 1 holding every member.
                   const auto members = list_members(services, req.caller().account_id,
                                                     req.positive_integer_query("page"),
                                                     req.positive_integer_query("limit"));
                   http::send_page(res, http::json_array(members.items, user_json), members.total,
                                   members.page, members.limit);
               });

    router.get("/users/{id}", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   const auto member =
                       get_member(services, req.caller().account_id, req.path_parameter("id"));
                   http::send_json(res, user_json(member));
               });
}

} // namespace boltwise::users
