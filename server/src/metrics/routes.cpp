/*
 * Turns the two customer metrics requests into JSON. Each handler reads the period from the query
 * string, calls the metrics service for the caller's account and the path's uuid, and maps the
 * result to camelCase JSON. The period is read before the service runs. So a missing or bad date
 * gets its validation error even for an unknown customer.
 */
#include "metrics/routes.hpp"

#include "http/json_io.hpp"
#include "metrics/service.hpp"

namespace boltwise::metrics {
namespace {

// Absent values become JSON null rather than a missing key, so clients always see the same keys.
template <class T>
nlohmann::json optional_value(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Directions map to "up", "down" or "neutral". Anything that is neither Up nor Down falls through
// to "neutral".
nlohmann::json trend_json(const Trend& trend) {
    const auto direction = trend.direction == Direction::Up     ? "up"
                           : trend.direction == Direction::Down ? "down"
                                                                : "neutral";
    return {{"current", trend.current},
            {"previous", trend.previous},
            {"change", trend.change},
            {"trend", direction}};
}

// "invoiceCounts" and "lastPayment" are nested objects. Each last-payment field is null when
// absent.
nlohmann::json customer_metrics_json(const CustomerMetrics& metrics) {
    const auto& counts = metrics.invoice_counts;
    return {
        {"outstandingBalance", trend_json(metrics.outstanding_balance)},
        {"totalRevenue", trend_json(metrics.total_revenue)},
        {"invoiceCounts",
         {{"paid", counts.paid},
          {"overdue", counts.overdue},
          {"sent", counts.sent},
          {"partialPaid", counts.partial_paid},
          {"total", counts.total}}},
        {"lastPayment",
         {{"amount", optional_value(metrics.last_payment.amount)},
          {"date", optional_value(metrics.last_payment.date)},
          {"method", optional_value(metrics.last_payment.method)}}},
    };
}

nlohmann::json fleet_metrics_json(const FleetMetrics& metrics) {
    // byType is built as an explicit array, so an empty fleet is sent as [] rather than null.
    auto by_type = nlohmann::json::array();
    for (const auto& type : metrics.equipment_by_type) {
        by_type.push_back({{"typeName", type.type_name}, {"count", type.count}});
    }
    return {
        {"equipment", {{"total", metrics.equipment_total}, {"byType", by_type}}},
        {"costs",
         {{"totalRevenue", trend_json(metrics.total_revenue)},
          {"averagePerEquipment", metrics.average_per_equipment}}},
        {"worksheets",
         {{"completedInPeriod", metrics.worksheets_completed_in_period},
          {"inProgress", metrics.worksheets_in_progress}}},
        {"lastService",
         {{"equipmentName", optional_value(metrics.last_service_equipment_name)},
          {"date", optional_value(metrics.last_service_date)}}},
    };
}

// read_period throws the validation error itself. A missing parameter is passed on as whatever
// text_query yields, which read_period reports as required when it is empty.
Period period_of(const http::Request& req) {
    return read_period(req.text_query("startDate"), req.text_query("endDate"));
}

} // namespace

// Handlers capture `services` by reference, so it must outlive the router.
void register_routes(http::Router& router, const Services& services) {
    using http::Access;

    router.get("/customers/{uuid}/metrics", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   const auto period = period_of(req);
                   http::send_json(res, customer_metrics_json(
                                            customer_metrics(services, req.caller().account_id,
                                                             req.path_parameter("uuid"), period)));
               });

    router.get("/customers/{uuid}/fleet-metrics", Access::Authenticated,
               [&services](const http::Request& req, httplib::Response& res) {
                   const auto period = period_of(req);
                   http::send_json(
                       res, fleet_metrics_json(fleet_metrics(services, req.caller().account_id,
                                                             req.path_parameter("uuid"), period)));
               });
}

} // namespace boltwise::metrics
