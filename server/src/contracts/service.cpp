/*
 * Carries out each contract operation inside one services.database read or write callback, so the
 * lookups and changes of an operation share one session. Every lookup is scoped by account_id, and
 * `require` turns a missing contract into a 404. create and update read the contract back by uuid
 * after writing, so the reply shows the stored row with its customer details rather than the
 * in-memory copy.
 */
#include "contracts/service.hpp"

#include "auth/random.hpp"
#include "customers/service.hpp"
#include "errors/api_error.hpp"
#include "time/clock.hpp"

#include <algorithm>

namespace boltwise::contracts {
namespace {

// Paging defaults: 50 per page, never more than 100.
constexpr long long default_limit = 50;
constexpr long long max_limit = 100;

// The same 404 covers an unknown uuid and a contract of another account, since find_contract
// filters by account.
Contract require(soci::session& sql, long long account_id, const std::string& uuid) {
    return found_or_404(find_contract(sql, account_id, uuid), "ERR_CONTRACT_NOT_FOUND");
}

// Overwrites every editable field, so an update replaces them all. is_active, customer_id, ids and
// timestamps are left for the caller.
void copy_fields(const ContractInput& input, Contract& contract) {
    contract.name = input.name;
    contract.reference = input.reference;
    contract.start_date = input.start_date;
    contract.end_date = input.end_date;
    contract.labor_rate_cents = input.labor_rate_cents;
    contract.discount_basis_points = input.discount_basis_points;
    contract.parts_discount_basis_points = input.parts_discount_basis_points;
    contract.payment_term_days = input.payment_term_days;
    contract.credit_limit_cents = input.credit_limit_cents;
    contract.auto_renew = input.auto_renew;
    contract.renewal_reminder_days = input.renewal_reminder_days;
    contract.notes = input.notes;
}

} // namespace

ContractPage list(const Services& services, long long account_id, std::optional<long long> page,
                  std::optional<long long> limit, ListQuery query) {
    return services.database.read([&](soci::session& sql) {
        ContractPage result;
        // The total is counted with the filter but without paging, so the client can work out the
        // number of pages.
        result.total = count_contracts(sql, account_id, query.filter);
        // A requested limit of 250 becomes 100.
        result.limit = std::min(limit.value_or(default_limit), max_limit);
        // The page cap keeps the offset small: at most 999,999 × 100.
        result.page = std::min(page.value_or(1), 1'000'000LL);
        query.limit = result.limit;
        // Page 3 with limit 20 gives offset 40.
        query.offset = (result.page - 1) * result.limit;
        result.items = list_contracts(sql, account_id, query);
        return result;
    });
}

Contract get(const Services& services, long long account_id, const std::string& uuid) {
    return services.database.read(
        [&](soci::session& sql) { return require(sql, account_id, uuid); });
}

std::optional<Contract> active_for_customer(const Services& services, long long account_id,
                                            const std::string& customer_uuid) {
    return services.database.read([&](soci::session& sql) {
        // An unknown customer raises a 404 before any contract search.
        const auto customer_id = customers::require_id(sql, account_id, customer_uuid);
        // Today as "YYYY-MM-DD", the same text form the contracts store.
        return find_active_contract(sql, account_id, customer_id, time::to_day_text(time::today()));
    });
}

Contract create(const Services& services, long long account_id, const ContractInput& input) {
    return services.database.write([&](soci::session& sql) {
        // One timestamp for both created_at and updated_at.
        const auto now = time::to_iso8601(time::now());
        Contract contract{
            .account_id = account_id,
            .customer_id = customers::require_id(sql, account_id, input.customer_uuid.value_or("")),
            .uuid = auth::new_uuid(),
            .is_active = true,
            .created_at = now,
            .updated_at = now};
        copy_fields(input, contract);
        // The returned id is not used; the row is read back by its uuid.
        insert_contract(sql, contract);
        return require(sql, account_id, contract.uuid);
    });
}

Contract update(const Services& services, long long account_id, const std::string& uuid,
                const ContractInput& input) {
    return services.database.write([&](soci::session& sql) {
        auto contract = require(sql, account_id, uuid);
        // The customer changes only when the body names one, and the new customer must belong to
        // the account.
        if (input.customer_uuid) {
            contract.customer_id = customers::require_id(sql, account_id, *input.customer_uuid);
        }
        copy_fields(input, contract);
        contract.is_active = input.is_active.value_or(contract.is_active);
        // created_at keeps its stored value.
        contract.updated_at = time::to_iso8601(time::now());
        update_contract(sql, contract);
        return require(sql, account_id, uuid);
    });
}

void remove(const Services& services, long long account_id, const std::string& uuid) {
    services.database.write([&](soci::session& sql) {
        // Looking the contract up first gives the 404 and the internal id that the delete needs.
        const auto contract = require(sql, account_id, uuid);
        delete_contract(sql, account_id, contract.id);
    });
}

} // namespace boltwise::contracts
