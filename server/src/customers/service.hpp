#pragma once

#include "app/services.hpp"
#include "customers/queries.hpp"
#include "customers/rules.hpp"

#include <optional>
#include <string>
#include <vector>

namespace boltwise::customers {

struct CustomerPage {
    std::vector<Customer> items;
    long long total = 0;
    long long page = 1;
    long long limit = 1;
};

// One page of the workspace's customers. Without `limit` one page holds them
// all (the pickers); a given limit is capped at 1000.
CustomerPage list(const Services& services, long long account_id, std::optional<long long> page,
                  std::optional<long long> limit, ListQuery query);

// 404 "ERR_CUSTOMER_NOT_FOUND" for a customer of another workspace, as for none.
Customer get(const Services& services, long long account_id, const std::string& uuid);

// The id of the workspace's customer `uuid`, for the records that refer to it,
// inside the caller's transaction; 404 "ERR_CUSTOMER_NOT_FOUND" as `get`.
long long require_id(soci::session& sql, long long account_id, const std::string& uuid);

Customer create(const Services& services, long long account_id, const CustomerInput& input);

// Updates the customer and its main address: the address with the given `id`
// (404 "ERR_ADDRESS_NOT_FOUND" when the customer has none such), else the
// current main address, else a new one.
Customer update(const Services& services, long long account_id, const std::string& uuid,
                const CustomerInput& input);

void remove(const Services& services, long long account_id, const std::string& uuid);

} // namespace boltwise::customers
