#pragma once

#include <optional>
#include <soci/soci.h>
#include <string>
#include <vector>

namespace boltwise::contracts {

// The customer a contract is for, as the contract shows it.
struct ContractCustomer {
    std::string uuid{};
    std::string fullname{};
    std::optional<std::string> email{};
    std::string mobile{};
    std::optional<std::string> type{};
};

// Days are "YYYY-MM-DD"; amounts are whole cents and percentages whole
// hundredths of a percent (basis points).
struct Contract {
    long long id = 0;
    long long account_id = 0;
    long long customer_id = 0;
    std::string uuid{};
    std::string name{};
    std::optional<std::string> reference{};
    std::string start_date{};
    std::optional<std::string> end_date{};
    bool is_active = true;
    std::optional<long long> labor_rate_cents{};
    std::optional<long long> discount_basis_points{};
    std::optional<long long> parts_discount_basis_points{};
    long long payment_term_days = 30;
    std::optional<long long> credit_limit_cents{};
    bool auto_renew = false;
    long long renewal_reminder_days = 30;
    std::optional<std::string> notes{};
    ContractCustomer customer{};
    std::string created_at{};
    std::string updated_at{};
};

enum class SortField { Name, StartDate, EndDate, CreatedAt };

struct ListFilter {
    std::optional<std::string> customer_uuid;
    std::optional<bool> is_active;
    // Contracts whose end date falls between these days, both included.
    std::optional<std::pair<std::string, std::string>> ending_between;
};

struct ListQuery {
    ListFilter filter;
    SortField sort = SortField::CreatedAt;
    bool descending = true;
    long long limit = 50;
    long long offset = 0;
};

long long insert_contract(soci::session& sql, const Contract& contract);
void update_contract(soci::session& sql, const Contract& contract);
void delete_contract(soci::session& sql, long long account_id, long long id);
std::optional<Contract> find_contract(soci::session& sql, long long account_id,
                                      const std::string& uuid);
long long count_contracts(soci::session& sql, long long account_id, const ListFilter& filter);
std::vector<Contract> list_contracts(soci::session& sql, long long account_id,
                                     const ListQuery& query);
// The customer's active contract on `day`: active, started and not yet ended;
// the one that started last.
std::optional<Contract> find_active_contract(soci::session& sql, long long account_id,
                                             long long customer_id, const std::string& day);

} // namespace boltwise::contracts
