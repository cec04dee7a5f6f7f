#pragma once

#include "app/services.hpp"
#include "metrics/rules.hpp"

#include <optional>
#include <string>
#include <vector>

namespace boltwise::metrics {

struct InvoiceCounts {
    long long paid = 0;
    long long overdue = 0;
    long long sent = 0;
    long long partial_paid = 0;
    long long total = 0;
};

struct LastPayment {
    std::optional<double> amount{};
    std::optional<std::string> date{};
    std::optional<std::string> method{};
};

// A customer's finances over a period, each trend beside the period of the same
// length just before it.
struct CustomerMetrics {
    Trend outstanding_balance{};
    Trend total_revenue{};
    InvoiceCounts invoice_counts{};
    LastPayment last_payment{};
};

struct EquipmentTypeCount {
    std::string type_name{};
    long long count = 0;
};

struct FleetMetrics {
    long long equipment_total = 0;
    std::vector<EquipmentTypeCount> equipment_by_type{};
    Trend total_revenue{};
    double average_per_equipment = 0;
    long long worksheets_completed_in_period = 0;
    long long worksheets_in_progress = 0;
    std::optional<std::string> last_service_equipment_name{};
    std::optional<std::string> last_service_date{};
};

// 404 "ERR_CUSTOMER_NOT_FOUND" for a customer of another workspace, as for none.
// The service keeps no invoices, equipment or work orders yet, so every figure
// is zero and every last event absent, whatever the period; the answers already
// have their full shape.
CustomerMetrics customer_metrics(const Services& services, long long account_id,
                                 const std::string& customer_uuid, const Period& period);
FleetMetrics fleet_metrics(const Services& services, long long account_id,
                           const std::string& customer_uuid, const Period& period);

} // namespace boltwise::metrics
