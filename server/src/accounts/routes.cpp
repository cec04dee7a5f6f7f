/*
 * Registers the account routes. Each handler identifies the account by the caller's authenticated
 * account id rather than by anything in the path, so a caller reaches only its own workspace.
 * account_json renames fields to the camelCase keys the API returns.
 */
#include "accounts/routes.hpp"

#include "accounts/service.hpp"
#include "http/json_io.hpp"

namespace boltwise::accounts {
namespace {

nlohmann::json account_json(const Account& account) {
    return {
        {"id", account.id},
        {"uuid", account.uuid},
        {"name", account.name},
        {"preferences", account.preferences},
        {"isBetaAccount", account.is_beta},
        {"createdAt", account.created_at},
        {"updatedAt", account.updated_at},
    };
}

} // namespace

// The handlers capture services by reference, so services must outlive the router.
void register_routes(http::Router& router, const Services& services) {
    using http::Access;

    router.get("/accounts", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   const auto account = get_account(services, req.caller().account_id);
                   http::send_json(res, account_json(account));
               });

    router.get("/account/preferences", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   const auto account = get_account(services, req.caller().account_id);
                   http::send_json(res, {{"preferences", account.preferences}});
               });

    router.put("/account/preferences", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // The request body is the merge patch, and the response echoes the record as
                   // stored.
                   const auto saved =
                       save_preferences(services, req.caller().account_id, req.json_object());
                   http::send_json(res, {{"preferences", saved}});
               });
}

} // namespace boltwise::accounts
