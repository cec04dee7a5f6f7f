/*
 * Maps the /views HTTP endpoints onto the view service. Each handler takes the caller from the
 * authenticated request and, where the route has a body, reads and checks it. It then calls the
 * service and sends the result through view_json. Errors thrown by the readers or the service are
 * left to propagate out of the handler. Creating a view answers 201, and deleting one answers 204
 * with no body.
 */
#include "views/routes.hpp"

#include "http/json_io.hpp"
#include "views/service.hpp"

#include "json/fields.hpp"

namespace boltwise::views {
namespace {

// The view as clients receive it, with camelCase keys; a missing icon is sent as null.
nlohmann::json view_json(const View& view) {
    return {
        {"id", view.id},
        {"uuid", view.uuid},
        {"name", view.name},
        {"icon", view.icon ? nlohmann::json(*view.icon) : nlohmann::json(nullptr)},
        {"route", view.route},
        {"params", view.params},
        {"pinned", view.pinned},
        {"isShared", view.is_shared},
        {"order", view.order},
        {"userId", view.user_id},
        {"accountId", view.account_id},
        {"createdAt", view.created_at},
        {"updatedAt", view.updated_at},
    };
}

bool read_pinned(const nlohmann::json& body) {
    json::FieldReader fields{body};
    const auto pinned = fields.optional_bool("pinned");
    // Only an absent or null pinned gets ERR_PINNED_REQUIRED here. A value of another type leaves
    // pinned empty without this message.
    if (!pinned && (!body.contains("pinned") || body["pinned"].is_null())) {
        fields.fail("pinned", "ERR_PINNED_REQUIRED");
    }
    // Problems are collected by fail and reported together by finish, the same way read_view does
    // it.
    fields.finish();
    return *pinned;
}

} // namespace

void register_routes(http::Router& router, const Services& services) {
    using http::Access;

    // The list follows the service's rule: the caller's own views plus the workspace's shared
    // ones.
    router.get("/views", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   auto list_json = nlohmann::json::array();
                   for (const auto& view : list(services, req.caller())) {
                       list_json.push_back(view_json(view));
                   }
                   http::send_json(res, list_json);
               });

    router.post("/views", Access::Authenticated,
                [&services](const http::Request& req, httplib::Response& res) {
                    const auto view = create(services, req.caller(), read_view(req.json_object()));
                    http::send_json(res, view_json(view), 201);
                });

    router.put("/views/{uuid}", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   const auto view = replace(services, req.caller(), req.path_parameter("uuid"),
                                             read_view(req.json_object()));
                   http::send_json(res, view_json(view));
               });

    // This route changes only pinned and keeps every other stored field. PUT, by contrast,
    // replaces them all from the body.
    router.patch("/views/{uuid}/pin", Access::Authenticated,
                 [&services](const http::Request& req, httplib::Response& res) {
                     const auto view = pin(services, req.caller(), req.path_parameter("uuid"),
                                           read_pinned(req.json_object()));
                     http::send_json(res, view_json(view));
                 });

    router.del("/views/{uuid}", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // remove throws for a view that is missing or not the caller's, so 204 is sent
                   // only after an actual delete.
                   remove(services, req.caller(), req.path_parameter("uuid"));
                   http::send_no_content(res);
               });
}

} // namespace boltwise::views
