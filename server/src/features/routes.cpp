/*
 * Registers the route that lists the caller's open setup features as a JSON array.
 */
#include "features/routes.hpp"

#include "features/service.hpp"
#include "http/json_io.hpp"

namespace boltwise::features {

void register_routes(http::Router& router, const Services& services) {
    router.get("/features/setup", http::Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   auto list = nlohmann::json::array();
                   // The account comes from the authenticated caller, so each workspace sees only
                   // its own features; with none open, the answer is an empty array.
                   for (const auto& feature :
                        open_setup_features(services, req.caller().account_id)) {
                       list.push_back({{"id", feature.id}, {"type", feature.type}});
                   }
                   http::send_json(res, list);
               });
}

} // namespace boltwise::features
