/*
 * Serves the brand as JSON. brand_json turns a Brand into the response body, writing null for an
 * absent email, mobile or logo, and register_routes installs GET /brands for authenticated
 * callers.
 */
#include "brands/routes.hpp"

#include "brands/service.hpp"
#include "http/json_io.hpp"

namespace boltwise::brands {
namespace {

nlohmann::json optional_text(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// The address keys stay in snake case, while the timestamps use createdAt and updatedAt.
nlohmann::json brand_json(const Brand& brand) {
    const auto& a = brand.address;
    return {
        {"id", brand.id},
        {"uuid", brand.uuid},
        {"email", optional_text(brand.email)},
        {"mobile", optional_text(brand.mobile)},
        {"logo", optional_text(brand.logo)},
        {"address",
         {{"name", a.name},
          {"street_number", a.street_number},
          {"address_line_1", a.address_line_1},
          {"address_line_2", a.address_line_2},
          {"city", a.city},
          {"region", a.region},
          {"postcode", a.postcode},
          {"country", a.country}}},
        {"createdAt", brand.created_at},
        {"updatedAt", brand.updated_at},
    };
}

} // namespace

void register_routes(http::Router& router, const Services& services) {
    router.get("/brands", http::Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   // The account comes from the verified caller, so one account cannot read
                   // another's brand.
                   http::send_json(res, brand_json(get_brand(services, req.caller().account_id)));
               });
}

} // namespace boltwise::brands
