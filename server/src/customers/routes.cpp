/*
 * Turns customer records into the JSON bodies of the customer endpoints and binds each endpoint to
 * the matching service call. Every handler takes the workspace from the authenticated caller's
 * account_id, so a request only reaches that workspace's customers. Body and query parsing is left
 * to read_customer and read_list_query, and any error they or the service throw leaves the handler
 * before a response is sent. Customer keys are camel case, while address keys keep the snake case
 * the client sends.
 */
#include "customers/routes.hpp"

#include "customers/service.hpp"
#include "http/json_io.hpp"

namespace boltwise::customers {
namespace {

// An unset value becomes JSON null rather than a missing key, so every response carries the same
// set of keys.
nlohmann::json optional_text(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// These keys match the names read_address accepts, so a client can send an address back as it
// received it; only the two timestamps are camel case.
nlohmann::json address_json(const Address& address) {
    return {
        {"id", address.id},
        {"type", address.type},
        {"name", optional_text(address.name)},
        {"street_number", optional_text(address.street_number)},
        {"address_line_1", optional_text(address.address_line_1)},
        {"address_line_2", optional_text(address.address_line_2)},
        {"city", optional_text(address.city)},
        {"region", optional_text(address.region)},
        {"postcode", optional_text(address.postcode)},
        {"country", optional_text(address.country)},
        {"createdAt", address.created_at},
        {"updatedAt", address.updated_at},
    };
}

// Used both inside customer_json and alone by the addresses endpoint, so both give the same array,
// in the order the record holds its addresses.
nlohmann::json addresses_json(const Customer& customer) {
    return http::json_array(customer.addresses, address_json);
}

// "address" repeats the first entry of "addresses", the main one, or is null when there is none;
// "addresses" still includes that entry.
nlohmann::json customer_json(const Customer& customer) {
    return {
        {"id", customer.id},
        {"accountId", customer.account_id},
        {"uuid", customer.uuid},
        {"fullname", customer.fullname},
        {"email", optional_text(customer.email)},
        {"mobile", customer.mobile},
        {"taxId", optional_text(customer.tax_id)},
        {"type", optional_text(customer.type)},
        {"address", customer.addresses.empty() ? nlohmann::json(nullptr)
                                               : address_json(customer.addresses.front())},
        {"addresses", addresses_json(customer)},
        {"createdAt", customer.created_at},
        {"updatedAt", customer.updated_at},
    };
}

} // namespace

void register_routes(http::Router& router, const Services& services) {
    using http::Access;

    router.get("/customers", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   const auto found =
                       list(services, req.caller().account_id, req.positive_integer_query("page"),
                            req.positive_integer_query("limit"),
                            read_list_query(req.query_parameters()));
                   // total, page and limit come from what list resolved (defaulted limit, capped
                   // page), not from the raw query values.
                   http::send_page(res, http::json_array(found.items, customer_json), found.total,
                                   found.page, found.limit);
               });

    router.post("/customers", Access::Authenticated,
                [&services](const http::Request& req, httplib::Response& res) {
                    const auto created =
                        create(services, req.caller().account_id, read_customer(req.json_object()));
                    // Answers 201 with the customer as re-read after the insert, so it carries the
                    // new uuid, ids and timestamps.
                    http::send_json(res, customer_json(created), 201);
                });

    router.get("/customers/{uuid}", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   http::send_json(res, customer_json(get(services, req.caller().account_id,
                                                          req.path_parameter("uuid"))));
               });

    router.get("/customers/{uuid}/addresses", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // Loads the whole customer and returns only its addresses; an unknown uuid
                   // gives the same 404 as GET "/customers/{uuid}".
                   http::send_json(res, addresses_json(get(services, req.caller().account_id,
                                                           req.path_parameter("uuid"))));
               });

    router.put("/customers/{uuid}", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // read_customer runs as an argument before update is entered, so an invalid
                   // body fails before the database write begins.
                   const auto updated =
                       update(services, req.caller().account_id, req.path_parameter("uuid"),
                              read_customer(req.json_object()));
                   http::send_json(res, customer_json(updated));
               });

    router.del("/customers/{uuid}", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // remove throws for an unknown customer, so the empty success response is only
                   // sent after a real delete.
                   remove(services, req.caller().account_id, req.path_parameter("uuid"));
                   http::send_no_content(res);
               });
}

} // namespace boltwise::customers
