/*
 * Runs the customer operations, each inside a single services.database read or write callback.
 * Lookups go through require, which turns a missing customer into a 404, and create and update
 * re-read the customer at the end so the result shows the stored rows, addresses included. Each
 * write changes the customer row and its main address in the same callback.
 */
#include "customers/service.hpp"

#include "auth/random.hpp"
#include "errors/api_error.hpp"
#include "time/clock.hpp"

#include <algorithm>

namespace boltwise::customers {
namespace {

Customer require(soci::session& sql, long long account_id, const std::string& uuid) {
    // find_customer is scoped by account_id, so a uuid from another workspace fails like an
    // unknown one.
    return found_or_404(find_customer(sql, account_id, uuid), "ERR_CUSTOMER_NOT_FOUND");
}

// Only the client-editable fields are copied; id, account_id, uuid, timestamps and addresses keep
// the values already in customer.
void copy_fields(const CustomerInput& input, Customer& customer) {
    customer.fullname = input.fullname;
    customer.email = input.email;
    customer.mobile = input.mobile;
    customer.tax_id = input.tax_id;
    customer.type = input.type;
}

} // namespace

CustomerPage list(const Services& services, long long account_id, std::optional<long long> page,
                  std::optional<long long> limit, ListQuery query) {
    return services.database.read([&](soci::session& sql) {
        CustomerPage result;
        // Counted with the same conditions but no limit or offset, so total is every match, not
        // the page size.
        result.total = count_customers(sql, account_id, query.conditions);
        // Examples: a limit of 5000 becomes 1000; no limit with 37 matches gives 37, one page of
        // all; no limit with none gives 1, never 0.
        result.limit = limit ? std::min(*limit, 1000LL) : std::max(result.total, 1LL);
        result.page = std::min(page.value_or(1), 1'000'000LL);
        query.limit = result.limit;
        // Example: page 3 with limit 20 gives offset 40, so rows 41 to 60.
        query.offset = (result.page - 1) * result.limit;
        result.items = list_customers(sql, account_id, query);
        return result;
    });
}

Customer get(const Services& services, long long account_id, const std::string& uuid) {
    return services.database.read(
        [&](soci::session& sql) { return require(sql, account_id, uuid); });
}

// Takes the caller's session rather than Services, so other operations can check a customer inside
// their own callback.
long long require_id(soci::session& sql, long long account_id, const std::string& uuid) {
    return found_or_404(find_customer_id(sql, account_id, uuid), "ERR_CUSTOMER_NOT_FOUND");
}

Customer create(const Services& services, long long account_id, const CustomerInput& input) {
    return services.database.write([&](soci::session& sql) {
        // One timestamp serves the customer and its address, so both carry the same created and
        // updated times.
        const auto now = time::to_iso8601(time::now());
        Customer customer{.account_id = account_id,
                          .uuid = auth::new_uuid(),
                          .created_at = now,
                          .updated_at = now};
        copy_fields(input, customer);
        // The new id is needed as the address's customer_id, so the address can only be inserted
        // after this.
        customer.id = insert_customer(sql, customer);
        auto address = input.address;
        address.created_at = address.updated_at = now;
        insert_address(sql, account_id, customer.id, address);
        // Re-read so the result carries what was stored, the new address id included.
        return require(sql, account_id, customer.uuid);
    });
}

Customer update(const Services& services, long long account_id, const std::string& uuid,
                const CustomerInput& input) {
    return services.database.write([&](soci::session& sql) {
        // Looked up before any write, so an unknown uuid fails before the customer row changes.
        auto customer = require(sql, account_id, uuid);
        const auto now = time::to_iso8601(time::now());
        copy_fields(input, customer);
        customer.updated_at = now;
        update_customer(sql, customer);

        auto address = input.address;
        address.created_at = address.updated_at = now;
        // Without an id the current main address is updated: for addresses 12 then 15, address 12
        // is the one changed.
        if (address.id == 0 && !customer.addresses.empty()) {
            address.id = customer.addresses.front().id;
        }
        if (address.id == 0) {
            insert_address(sql, account_id, customer.id, address);
        } else if (!update_address(sql, account_id, customer.id, address)) {
            throw ApiError::not_found("ERR_ADDRESS_NOT_FOUND");
        }
        return require(sql, account_id, uuid);
    });
}

void remove(const Services& services, long long account_id, const std::string& uuid) {
    services.database.write([&](soci::session& sql) {
        // Looked up first so an unknown uuid gives a 404 instead of deleting nothing, and
        // delete_customer gets the numeric id.
        const auto customer = require(sql, account_id, uuid);
        delete_customer(sql, account_id, customer.id);
    });
}

} // namespace boltwise::customers
