#pragma once

#include "app/services.hpp"
#include "contracts/queries.hpp"
#include "contracts/rules.hpp"

#include <optional>
#include <string>
#include <vector>

namespace boltwise::contracts {

struct ContractPage {
    std::vector<Contract> items;
    long long total = 0;
    long long page = 1;
    long long limit = 50;
};

// One page of the workspace's contracts; `limit` defaults to 50 and is capped at 100.
ContractPage list(const Services& services, long long account_id, std::optional<long long> page,
                  std::optional<long long> limit, ListQuery query);

// 404 "ERR_CONTRACT_NOT_FOUND" for a contract of another workspace, as for none.
Contract get(const Services& services, long long account_id, const std::string& uuid);

// The customer's contract in force today (see `find_active_contract`), if any;
// 404 "ERR_CUSTOMER_NOT_FOUND" when the workspace has no such customer.
std::optional<Contract> active_for_customer(const Services& services, long long account_id,
                                            const std::string& customer_uuid);

// A new contract is active. 404 "ERR_CUSTOMER_NOT_FOUND" when its customer is not
// one of the workspace's.
Contract create(const Services& services, long long account_id, const ContractInput& input);
Contract update(const Services& services, long long account_id, const std::string& uuid,
                const ContractInput& input);
void remove(const Services& services, long long account_id, const std::string& uuid);

} // namespace boltwise::contracts
