#pragma once

#include "app/services.hpp"

#include <optional>
#include <string>

namespace boltwise::equipment {

// A page of a customer's equipment. The service keeps no equipment yet, so every
// page is empty; the envelope already has its full shape.
struct EquipmentPage {
    long long total = 0;
    long long page = 1;
    long long limit = 30;
};

// `limit` defaults to 30 and is capped at 1000, as for customers. 404
// "ERR_CUSTOMER_NOT_FOUND" for a customer of another workspace, as for none.
EquipmentPage list_for_customer(const Services& services, long long account_id,
                                const std::string& customer_uuid, std::optional<long long> page,
                                std::optional<long long> limit);

} // namespace boltwise::equipment
