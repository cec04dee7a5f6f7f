/*
 * Registers the route that lists a customer's equipment as a paged envelope.
 */
#include "equipment/routes.hpp"

#include "equipment/service.hpp"
#include "http/json_io.hpp"

namespace boltwise::equipment {

void register_routes(http::Router& router, const Services& services) {
    router.get("/customers/{uuid}/mech", http::Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // A page or limit missing from the query is passed on as absent, so the service
                   // chooses its default.
                   const auto found = list_for_customer(
                       services, req.caller().account_id, req.path_parameter("uuid"),
                       req.positive_integer_query("page"), req.positive_integer_query("limit"));
                   // The items are always an empty array; total, page and limit come from the
                   // service's result.
                   http::send_page(res, nlohmann::json::array(), found.total, found.page,
                                   found.limit);
               });
}

} // namespace boltwise::equipment
