/*
 * Serves the global search bar. It maps customer matches to uuid/fullname pairs and always sends
 * empty workorders and invoices arrays beside them.
 */
#include "search/routes.hpp"

#include "http/json_io.hpp"
#include "search/service.hpp"

namespace boltwise::search {

void register_routes(http::Router& router, const Services& services) {
    router.get(
        "/search", http::Access::Authenticated,
        [&services](const http::Request& req, httplib::Response& res) {
            // A blank or whitespace-only q yields an empty clients array and never reaches the
            // database.
            const auto found = search(services, req.caller().account_id, req.text_query("q"));
            auto clients = nlohmann::json::array();
            for (const auto& customer : found.clients) {
                clients.push_back({{"uuid", customer.uuid}, {"fullname", customer.fullname}});
            }
            http::send_json(res, {{"clients", clients},
                                  {"workorders", nlohmann::json::array()},
                                  {"invoices", nlohmann::json::array()}});
        });
}

} // namespace boltwise::search
