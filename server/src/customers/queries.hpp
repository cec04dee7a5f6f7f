#pragma once

#include <optional>
#include <soci/soci.h>
#include <string>
#include <vector>

namespace boltwise::customers {

// The address fields travel in snake case; an unset one is null.
struct Address {
    long long id = 0;
    std::string type = "BILLING";
    std::optional<std::string> name{};
    std::optional<std::string> street_number{};
    std::optional<std::string> address_line_1{};
    std::optional<std::string> address_line_2{};
    std::optional<std::string> city{};
    std::optional<std::string> region{};
    std::optional<std::string> postcode{};
    std::optional<std::string> country{};
    std::string created_at{};
    std::string updated_at{};
};

struct Customer {
    long long id = 0;
    long long account_id = 0;
    std::string uuid{};
    std::string fullname{};
    std::optional<std::string> email{};
    std::string mobile{};
    std::optional<std::string> tax_id{};
    std::optional<std::string> type{};
    std::vector<Address> addresses{}; // the main address first
    std::string created_at{};
    std::string updated_at{};
};

enum class Comparison { Equals, NotEquals, AnyOf, Contains, NotContains, EndsWith };

// One condition of a list: `column` is one of the customer columns, never user text.
struct Condition {
    std::string column;
    Comparison comparison;
    std::vector<std::string> values; // one, or several for AnyOf
};

struct ListQuery {
    std::vector<Condition> conditions;
    std::string sort_column = "fullname";
    bool descending = false;
    long long limit = 0;
    long long offset = 0;
};

long long insert_customer(soci::session& sql, const Customer& customer);
void update_customer(soci::session& sql, const Customer& customer);
void delete_customer(soci::session& sql, long long account_id, long long id);
std::optional<Customer> find_customer(soci::session& sql, long long account_id,
                                      const std::string& uuid);
// The id of the workspace's customer `uuid`, for records that refer to it.
std::optional<long long> find_customer_id(soci::session& sql, long long account_id,
                                          const std::string& uuid);
long long count_customers(soci::session& sql, long long account_id,
                          const std::vector<Condition>& conditions);
std::vector<Customer> list_customers(soci::session& sql, long long account_id,
                                     const ListQuery& query);
// Customers whose name, e-mail or mobile contains `text` (case-insensitive).
std::vector<Customer> search_customers(soci::session& sql, long long account_id,
                                       const std::string& text, long long limit);

long long insert_address(soci::session& sql, long long account_id, long long customer_id,
                         const Address& address);
// False when the customer has no address `address.id`.
bool update_address(soci::session& sql, long long account_id, long long customer_id,
                    const Address& address);

} // namespace boltwise::customers
