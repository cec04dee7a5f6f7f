#pragma once

#include "contracts/queries.hpp"
#include "time/clock.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace boltwise::contracts {

enum class Purpose { Create, Update };

// A contract as the client sends it to POST "/contracts" or PUT "/contracts/{uuid}".
struct ContractInput {
    std::optional<std::string> customer_uuid; // required on create; on update, moves the contract
    std::string name;
    std::optional<std::string> reference;
    std::string start_date;
    std::optional<std::string> end_date;
    std::optional<bool> is_active; // update only; absent keeps the current state
    std::optional<long long> labor_rate_cents;
    std::optional<long long> discount_basis_points;
    std::optional<long long> parts_discount_basis_points;
    long long payment_term_days = 30;
    std::optional<long long> credit_limit_cents;
    bool auto_renew = false;
    long long renewal_reminder_days = 30;
    std::optional<std::string> notes;
};

// Checks a body; one VALIDATION error lists every problem. Texts are trimmed and
// a blank optional text is null. Amounts and percentages take at most two decimals.
ContractInput read_contract(const nlohmann::json& body, Purpose purpose);

// Reads `customerUuid`, `isActive`, `expiringInDays` (the end date within that
// many days from `today`), `sort` and `order`; `page` and `limit` are read by the
// caller. Other parameters are ignored.
ListQuery read_list_query(const std::vector<std::pair<std::string, std::string>>& parameters,
                          time::Day today);

} // namespace boltwise::contracts
