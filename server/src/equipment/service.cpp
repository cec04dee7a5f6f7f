/*
 * Computes a customer's equipment page after looking that customer up within the account.
 */
#include "equipment/service.hpp"

#include "customers/service.hpp"

#include <algorithm>

namespace boltwise::equipment {

EquipmentPage list_for_customer(const Services& services, long long account_id,
                                const std::string& customer_uuid, std::optional<long long> page,
                                std::optional<long long> limit) {
    return services.database.read([&](soci::session& sql) {
        customers::require_id(sql, account_id, customer_uuid);
        // A limit of 5000 becomes 1000 and a missing one becomes 30; total stays 0.
        return EquipmentPage{.page = std::min(page.value_or(1), 1'000'000LL),
                             .limit = std::min(limit.value_or(30), 1000LL)};
    });
}

} // namespace boltwise::equipment
