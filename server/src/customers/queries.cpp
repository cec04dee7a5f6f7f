/*
 * Builds and runs the SQL for customers and their addresses through db::Query. The row structs
 * bind result columns in exactly the order of customer_columns and address_columns, holding
 * nullable texts in NullableColumn until take() copies them into a Customer or Address. Every
 * customer read goes through select_customers, which runs the customer SELECT and then loads the
 * addresses of the found customers in batches by id. count_customers and list_customers share
 * where_clause, which returns SQL text and collects the values for its placeholders in order.
 * Every statement filters by account_id.
 */
#include "customers/queries.hpp"

#include "db/like.hpp"
#include "db/query.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

namespace boltwise::customers {
namespace {

// The column order must match CustomerRow::bind.
const std::string customer_columns = "id, account_id, uuid, fullname, email, mobile, tax_id, type, "
                                     "created_at, updated_at";

// The column order must match AddressRow::bind; read_addresses puts customer_id in front for
// OwnedAddressRow.
const std::string address_columns = "id, type, name, street_number, address_line_1, "
                                    "address_line_2, city, region, postcode, country, "
                                    "created_at, updated_at";

using TextColumn = db::NullableColumn<std::string>;

// Non-null columns go straight into `customer`; the three nullable ones go into their own columns
// and are merged in by take().
struct CustomerRow {
    Customer customer;
    TextColumn email, tax_id, type;

    // Binds in the order of customer_columns: email comes between fullname and mobile, and tax_id
    // and type come after mobile.
    void bind(db::Query& query) {
        query.into(customer.id)
            .into(customer.account_id)
            .into(customer.uuid)
            .into(customer.fullname);
        email.bind(query);
        query.into(customer.mobile);
        tax_id.bind(query);
        type.bind(query);
        query.into(customer.created_at).into(customer.updated_at);
    }

    // Works on a copy, so the row can be used again for the next fetched row.
    Customer take() const {
        Customer out = customer;
        out.email = email.take();
        out.tax_id = tax_id.take();
        out.type = type.take();
        return out;
    }
};

struct AddressRow {
    Address address;
    TextColumn name, street_number, line_1, line_2, city, region, postcode, country;

    // id and type, then the eight nullable texts, then the timestamps, as in address_columns.
    void bind(db::Query& query) {
        query.into(address.id).into(address.type);
        // The list order is the column order; reordering it would put values into the wrong
        // fields.
        for (auto* column :
             {&name, &street_number, &line_1, &line_2, &city, &region, &postcode, &country}) {
            column->bind(query);
        }
        query.into(address.created_at).into(address.updated_at);
    }

    Address take() const {
        Address out = address;
        out.name = name.take();
        out.street_number = street_number.take();
        out.address_line_1 = line_1.take();
        out.address_line_2 = line_2.take();
        out.city = city.take();
        out.region = region.take();
        out.postcode = postcode.take();
        out.country = country.take();
        return out;
    }
};

// The address texts bound as values, kept alive for the statement.
struct AddressValues {
    // Copies each optional text into a NullableText so that absent values are bound as SQL NULL.
    explicit AddressValues(const Address& a)
        : name(a.name), street_number(a.street_number), line_1(a.address_line_1),
          line_2(a.address_line_2), city(a.city), region(a.region), postcode(a.postcode),
          country(a.country) {}

    // Binds in the order of the :name … :country placeholders of both the insert and the update
    // statement.
    void use(db::Query& query) {
        for (auto* value :
             {&name, &street_number, &line_1, &line_2, &city, &region, &postcode, &country}) {
            query.use(*value);
        }
    }

    db::NullableText name, street_number, line_1, line_2, city, region, postcode, country;
};

// An address with the customer it belongs to.
struct OwnedAddressRow {
    // Read from the extra first column, so each fetched address can be given to its own customer.
    long long customer_id = 0;
    AddressRow address;

    void bind(db::Query& query) {
        query.into(customer_id);
        address.bind(query);
    }

    std::pair<long long, Address> take() const { return {customer_id, address.take()}; }
};

// Reads the addresses of `customers`, each one's main address first, a few
// hundred customers per query: one round trip per page rather than one per customer.
void read_addresses(soci::session& sql, long long account_id, std::vector<Customer>& customers) {
    // 1,200 customers take three queries: 500, 500 and 200.
    constexpr std::size_t batch = 500;
    for (std::size_t from = 0; from < customers.size(); from += batch) {
        const auto until = std::min(customers.size(), from + batch);
        // Maps each id to its customer, so rows can be attached in any order.
        std::map<long long, Customer*> by_id;
        std::string ids;
        for (auto i = from; i != until; ++i) {
            by_id[customers[i].id] = &customers[i];
            // Placeholder names restart for each batch: :c0, :c1, … counted from `from`.
            ids += (ids.empty() ? ":c" : ", :c") + std::to_string(i - from);
        }
        // Within a customer, BILLING addresses sort first, then the rest by id.
        db::Query query{sql, "SELECT customer_id, " + address_columns +
                                 " FROM customer_addresses WHERE account_id = :a AND"
                                 " customer_id IN (" +
                                 ids +
                                 ") ORDER BY customer_id,"
                                 " CASE WHEN type = 'BILLING' THEN 0 ELSE 1 END, id"};
        // Bound in placeholder order: the account first, then the ids as :c0, :c1, ….
        query.use(account_id);
        for (auto i = from; i != until; ++i) {
            query.use(customers[i].id);
        }
        for (auto& [customer_id, address] : db::fetch_all(query, OwnedAddressRow{})) {
            by_id.at(customer_id)->addresses.push_back(std::move(address));
        }
    }
}

// Runs a customer SELECT and reads the customers' addresses.
template <class BindValues>
std::vector<Customer> select_customers(soci::session& sql, long long account_id,
                                       const std::string& text, BindValues&& bind_values) {
    // The block destroys the customer query before read_addresses runs its own query on the same
    // session.
    std::vector<Customer> found;
    {
        db::Query query{sql, text};
        bind_values(query);
        found = db::fetch_all(query, CustomerRow{});
    }
    read_addresses(sql, account_id, found);
    return found;
}

// " AND …" for each condition, its values appended to `values` in placeholder order.
std::string where_clause(const std::vector<Condition>& conditions,
                         std::deque<std::string>& values) {
    std::string where;
    for (const auto& condition : conditions) {
        const std::string& column = condition.column;
        // Numbering comes from the deque size and runs on across conditions: two Equals conditions
        // give :v1 and :v2. A deque keeps earlier elements where they are as more are pushed.
        const auto placeholder = [&](std::string value) {
            values.push_back(std::move(value));
            return ":v" + std::to_string(values.size());
        };
        switch (condition.comparison) {
        // Uses only the first value; `at` throws std::out_of_range when none is given.
        case Comparison::Equals:
            where += " AND " + column + " = " + placeholder(condition.values.at(0));
            break;
        // In SQL, NULL <> x is not true, so rows with NULL are added explicitly to count as not
        // equal.
        case Comparison::NotEquals:
            where += " AND (" + column + " IS NULL OR " + column + " <> " +
                     placeholder(condition.values.at(0)) + ")";
            break;
        // Each value gets its own placeholder: three values as the first condition give IN (:v1,
        // :v2, :v3).
        case Comparison::AnyOf: {
            std::string list;
            for (const auto& value : condition.values) {
                list += (list.empty() ? "" : ", ") + placeholder(value);
            }
            where += " AND " + column + " IN (" + list + ")";
            break;
        }
        // LOWER on both sides makes the match case-insensitive; '!' is declared as the LIKE escape
        // character for the pattern that db::contains_pattern builds.
        case Comparison::Contains:
            where += " AND LOWER(" + column + ") LIKE LOWER(" +
                     placeholder(db::contains_pattern(condition.values.at(0))) + ") ESCAPE '!'";
            break;
        // As with NotEquals, NULL columns count as not containing the text.
        case Comparison::NotContains:
            where += " AND (" + column + " IS NULL OR LOWER(" + column + ") NOT LIKE LOWER(" +
                     placeholder(db::contains_pattern(condition.values.at(0))) + ") ESCAPE '!')";
            break;
        case Comparison::EndsWith:
            where += " AND LOWER(" + column + ") LIKE LOWER(" +
                     placeholder(db::ends_with_pattern(condition.values.at(0))) + ") ESCAPE '!'";
            break;
        }
    }
    return where;
}

} // namespace

// Stores mobile_digits next to mobile so that search can match numbers whatever their punctuation;
// RETURNING hands back the new id in the same statement.
long long insert_customer(soci::session& sql, const Customer& customer) {
    db::NullableText email{customer.email};
    db::NullableText tax_id{customer.tax_id};
    db::NullableText type{customer.type};
    const auto mobile_digits = db::without_phone_punctuation(customer.mobile);
    long long id = 0;
    db::Query{sql,
              "INSERT INTO customers (uuid, account_id, fullname, email, mobile, mobile_digits,"
              " tax_id, type, created_at, updated_at) VALUES (:uuid, :account, :fullname, :email,"
              " :mobile, :digits, :tax, :type, :created, :updated) RETURNING id"}
        .use(customer.uuid)
        .use(customer.account_id)
        .use(customer.fullname)
        .use(email)
        .use(customer.mobile)
        .use(mobile_digits)
        .use(tax_id)
        .use(type)
        .use(customer.created_at)
        .use(customer.updated_at)
        .into(id)
        .fetch();
    return id;
}

// uuid, account_id and created_at are not changed; the WHERE also checks the account, so another
// account's id changes nothing.
void update_customer(soci::session& sql, const Customer& customer) {
    db::NullableText email{customer.email};
    db::NullableText tax_id{customer.tax_id};
    db::NullableText type{customer.type};
    const auto mobile_digits = db::without_phone_punctuation(customer.mobile);
    db::Query{sql, "UPDATE customers SET fullname = :fullname, email = :email, mobile = :mobile,"
                   " mobile_digits = :digits, tax_id = :tax, type = :type, updated_at = :updated"
                   " WHERE account_id = :account AND id = :id"}
        .use(customer.fullname)
        .use(email)
        .use(customer.mobile)
        .use(mobile_digits)
        .use(tax_id)
        .use(type)
        .use(customer.updated_at)
        .use(customer.account_id)
        .use(customer.id)
        .execute();
}

// Deletes the addresses before their customer, both scoped to the account.
void delete_customer(soci::session& sql, long long account_id, long long id) {
    db::Query{sql, "DELETE FROM customer_addresses WHERE account_id = :a AND customer_id = :c"}
        .use(account_id)
        .use(id)
        .execute();
    db::Query{sql, "DELETE FROM customers WHERE account_id = :a AND id = :c"}
        .use(account_id)
        .use(id)
        .execute();
}

// Goes through select_customers, so the customer comes back with its addresses; the first row is
// used if several match.
std::optional<Customer> find_customer(soci::session& sql, long long account_id,
                                      const std::string& uuid) {
    auto found = select_customers(sql, account_id,
                                  "SELECT " + customer_columns +
                                      " FROM customers WHERE account_id = :a AND uuid = :u",
                                  [&](db::Query& query) { query.use(account_id).use(uuid); });
    return found.empty() ? std::nullopt : std::optional{std::move(found.front())};
}

// Reads only the id and no addresses; an unknown uuid makes fetch return false, giving an empty
// result.
std::optional<long long> find_customer_id(soci::session& sql, long long account_id,
                                          const std::string& uuid) {
    long long id = 0;
    db::Query query{sql, "SELECT id FROM customers WHERE account_id = :a AND uuid = :u"};
    query.use(account_id).use(uuid).into(id);
    return query.fetch() ? std::optional{id} : std::nullopt;
}

// count_rows is given the account and then the condition values, matching the placeholder order.
long long count_customers(soci::session& sql, long long account_id,
                          const std::vector<Condition>& conditions) {
    std::deque<std::string> values;
    const auto where = where_clause(conditions, values);
    return db::count_rows(sql, "SELECT COUNT(*) FROM customers WHERE account_id = :a" + where,
                          account_id, values);
}

// Values are bound as account, conditions, limit and offset, the order their placeholders appear
// in the text.
std::vector<Customer> list_customers(soci::session& sql, long long account_id,
                                     const ListQuery& list) {
    std::deque<std::string> values;
    const auto where = where_clause(list.conditions, values);
    const std::string order = list.descending ? " DESC" : " ASC";
    // The id breaks ties, so that pages neither repeat nor skip a customer.
    const auto text = "SELECT " + customer_columns + " FROM customers WHERE account_id = :a" +
                      where + " ORDER BY " + list.sort_column + order + ", id" + order +
                      " LIMIT :limit OFFSET :offset";
    return select_customers(sql, account_id, text, [&](db::Query& query) {
        query.use(account_id).use_each(values).use(list.limit).use(list.offset);
    });
}

// The same pattern is bound twice because :p1 and :p2 are separate placeholders. A NULL email
// makes only that branch false, so the name and phone branches can still match.
std::vector<Customer> search_customers(soci::session& sql, long long account_id,
                                       const std::string& text, long long limit) {
    const auto pattern = db::contains_pattern(text);
    // "514 555" and "514-555" both find "(514) 555-1234"; punctuation alone finds nothing.
    const auto digits = db::without_phone_punctuation(text);
    const auto phone_pattern = db::contains_pattern(digits.empty() ? text : digits);
    return select_customers(
        sql, account_id,
        "SELECT " + customer_columns +
            " FROM customers WHERE account_id = :a AND (LOWER(fullname) LIKE LOWER(:p1) ESCAPE '!'"
            " OR LOWER(email) LIKE LOWER(:p2) ESCAPE '!' OR mobile_digits LIKE :p3 ESCAPE '!')"
            " ORDER BY fullname, id LIMIT :limit",
        [&](db::Query& query) {
            query.use(account_id).use(pattern).use(pattern).use(phone_pattern).use(limit);
        });
}

// Bound in placeholder order: :a, :c and :type, then the eight texts, then the timestamps.
long long insert_address(soci::session& sql, long long account_id, long long customer_id,
                         const Address& address) {
    AddressValues values{address};
    long long id = 0;
    db::Query query{sql, "INSERT INTO customer_addresses (account_id, customer_id, type, name,"
                         " street_number, address_line_1, address_line_2, city, region, postcode,"
                         " country, created_at, updated_at) VALUES (:a, :c, :type, :name, :number,"
                         " :line1, :line2, :city, :region, :postcode, :country, :created,"
                         " :updated) RETURNING id"};
    query.use(account_id).use(customer_id).use(address.type);
    values.use(query);
    query.use(address.created_at).use(address.updated_at).into(id).fetch();
    return id;
}

// True only when exactly one row changed, so an address id of another customer or account gives
// false.
bool update_address(soci::session& sql, long long account_id, long long customer_id,
                    const Address& address) {
    AddressValues values{address};
    db::Query query{sql, "UPDATE customer_addresses SET type = :type, name = :name,"
                         " street_number = :number, address_line_1 = :line1,"
                         " address_line_2 = :line2, city = :city, region = :region,"
                         " postcode = :postcode, country = :country, updated_at = :updated"
                         " WHERE account_id = :a AND customer_id = :c AND id = :id"};
    query.use(address.type);
    values.use(query);
    query.use(address.updated_at).use(account_id).use(customer_id).use(address.id);
    return query.execute() == 1;
}

} // namespace boltwise::customers
