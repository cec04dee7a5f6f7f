/*
 * Serves contracts over HTTP. Each handler takes the caller's account from the request, reads the
 * path, body or query parameters, calls one service function and turns each returned Contract into
 * JSON with contract_json. Bodies and list parameters are checked by read_contract and
 * read_list_query before the service runs, so the service only receives input that passed those
 * checks. The lambdas capture `services` by reference, so the Services object must outlive the
 * router.
 */
#include "contracts/routes.hpp"

#include "contracts/service.hpp"
#include "http/json_io.hpp"

namespace boltwise::contracts {
namespace {

// An absent value becomes JSON null rather than a missing key, so every key of the contract object
// is always present.
template <class T>
nlohmann::json optional_value(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Cents and basis points travel as numbers with up to two decimals.
nlohmann::json hundredths(const std::optional<long long>& value) {
    // Stored whole hundredths are divided as a double with no rounding: 12550 cents is sent as
    // 125.5, and 1250 basis points as 12.5.
    return value ? nlohmann::json(static_cast<double>(*value) / 100) : nlohmann::json(nullptr);
}

// Only uuids leave the server: the numeric id, account_id and customer_id are not put in the JSON,
// and the customer is nested as its own object.
nlohmann::json contract_json(const Contract& contract) {
    return {
        {"uuid", contract.uuid},
        {"name", contract.name},
        {"reference", optional_value(contract.reference)},
        {"startDate", contract.start_date},
        {"endDate", optional_value(contract.end_date)},
        {"isActive", contract.is_active},
        {"laborRate", hundredths(contract.labor_rate_cents)},
        {"discountPercent", hundredths(contract.discount_basis_points)},
        {"partsDiscountPercent", hundredths(contract.parts_discount_basis_points)},
        {"paymentTermDays", contract.payment_term_days},
        {"creditLimit", hundredths(contract.credit_limit_cents)},
        {"autoRenew", contract.auto_renew},
        {"renewalReminderDays", contract.renewal_reminder_days},
        {"notes", optional_value(contract.notes)},
        {"customer",
         {
             {"uuid", contract.customer.uuid},
             {"fullname", contract.customer.fullname},
             {"email", optional_value(contract.customer.email)},
             {"mobile", contract.customer.mobile},
             {"type", optional_value(contract.customer.type)},
         }},
        {"createdAt", contract.created_at},
        {"updatedAt", contract.updated_at},
    };
}

} // namespace

void register_routes(http::Router& router, const Services& services) {
    using http::Access;

    router.get("/contracts", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // `page` and `limit` are read separately as positive integers; the remaining
                   // parameters go through read_list_query with today's day, which turns
                   // `expiringInDays` into an end-date range.
                   const auto found =
                       list(services, req.caller().account_id, req.positive_integer_query("page"),
                            req.positive_integer_query("limit"),
                            read_list_query(req.query_parameters(), time::today()));
                   // The page and limit sent back are the ones the service used, which can differ
                   // from those asked for because the service caps them.
                   http::send_page(res, http::json_array(found.items, contract_json), found.total,
                                   found.page, found.limit);
               });

    router.post("/contracts", Access::Authenticated,
                [&services](const http::Request& req, httplib::Response& res) {
                    // Purpose::Create makes customerUuid required and rejects any isActive.
                    const auto created = create(services, req.caller().account_id,
                                                read_contract(req.json_object(), Purpose::Create));
                    // A created contract is answered with status 201.
                    http::send_json(res, contract_json(created), 201);
                });

    router.get("/contracts/{uuid}", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // A uuid belonging to another account gets the same 404 as an unknown one.
                   http::send_json(res, contract_json(get(services, req.caller().account_id,
                                                          req.path_parameter("uuid"))));
               });

    router.put("/contracts/{uuid}", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // Purpose::Update makes customerUuid optional and lets isActive through.
                   const auto updated =
                       update(services, req.caller().account_id, req.path_parameter("uuid"),
                              read_contract(req.json_object(), Purpose::Update));
                   http::send_json(res, contract_json(updated));
               });

    router.del("/contracts/{uuid}", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // The service raises a 404 first when the contract is not the caller's;
                   // otherwise the reply has no body.
                   remove(services, req.caller().account_id, req.path_parameter("uuid"));
                   http::send_no_content(res);
               });

    router.get("/customers/{uuid}/contract", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   const auto active = active_for_customer(services, req.caller().account_id,
                                                           req.path_parameter("uuid"));
                   // A known customer with no contract in force gets JSON null, not a 404; an
                   // unknown customer still gets the service's 404.
                   http::send_json(res, active ? contract_json(*active) : nlohmann::json(nullptr));
               });
}

} // namespace boltwise::contracts
