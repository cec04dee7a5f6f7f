/*
 * Answers both metrics requests inside a database read. The customer lookup enforces the workspace
 * check, and the figures returned are zero trends and default counts, whatever the period.
 */
#include "metrics/service.hpp"

#include "customers/service.hpp"

namespace boltwise::metrics {

CustomerMetrics customer_metrics(const Services& services, long long account_id,
                                 const std::string& customer_uuid,
                                 [[maybe_unused]] const Period& period) {
    return services.database.read([&](soci::session& sql) {
        // Throws before any figures are built when the uuid is not a customer of this account.
        customers::require_id(sql, account_id, customer_uuid);
        return CustomerMetrics{.outstanding_balance = make_trend(0, 0),
                               .total_revenue = make_trend(0, 0)};
    });
}

FleetMetrics fleet_metrics(const Services& services, long long account_id,
                           const std::string& customer_uuid,
                           [[maybe_unused]] const Period& period) {
    return services.database.read([&](soci::session& sql) {
        customers::require_id(sql, account_id, customer_uuid);
        return FleetMetrics{.total_revenue = make_trend(0, 0)};
    });
}

} // namespace boltwise::metrics
