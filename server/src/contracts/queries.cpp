/*
 * Reads and writes contracts one account at a time, each row joined with its customer. ContractRow
 * binds the selected columns in order and converts the nullable and 0/1 columns when taken.
 * ContractValues holds the write values so that insert and update share one binding order.
 * where_clause and order_clause build the filter and sort text that count and list share, so a
 * count matches the rows a list would page through.
 */
#include "contracts/queries.hpp"

#include "db/query.hpp"

#include <deque>

namespace boltwise::contracts {
namespace {

// Column order is fixed: ContractRow::bind consumes these 24 columns one by one, the contract's 19
// first and then the customer's 5.
const std::string select_columns =
    "SELECT c.id, c.account_id, c.customer_id, c.uuid, c.name, c.reference, c.start_date,"
    " c.end_date, c.is_active, c.labor_rate_cents, c.discount_basis_points,"
    " c.parts_discount_basis_points, c.payment_term_days, c.credit_limit_cents, c.auto_renew,"
    " c.renewal_reminder_days, c.notes, c.created_at, c.updated_at,"
    " cu.uuid, cu.fullname, cu.email, cu.mobile, cu.type"
    " FROM contracts c JOIN customers cu ON cu.id = c.customer_id";

using TextColumn = db::NullableColumn<std::string>;
using IntegerColumn = db::NullableColumn<long long>;

// Receives one result row: bind wires each member to the query, and take() builds the Contract
// from what arrived.
struct ContractRow {
    Contract contract;
    TextColumn reference, end_date, notes, email, type;
    IntegerColumn labor_rate, discount, parts_discount, credit_limit;
    // The flags arrive as integers and become bools in take(); any non-zero value counts as true.
    int is_active = 0, auto_renew = 0;

    void bind(db::Query& query) {
        query.into(contract.id)
            .into(contract.account_id)
            .into(contract.customer_id)
            .into(contract.uuid)
            .into(contract.name);
        reference.bind(query);
        query.into(contract.start_date);
        end_date.bind(query);
        query.into(is_active);
        for (auto* column : {&labor_rate, &discount, &parts_discount}) {
            column->bind(query);
        }
        query.into(contract.payment_term_days);
        credit_limit.bind(query);
        query.into(auto_renew).into(contract.renewal_reminder_days);
        notes.bind(query);
        query.into(contract.created_at)
            .into(contract.updated_at)
            .into(contract.customer.uuid)
            .into(contract.customer.fullname);
        email.bind(query);
        query.into(contract.customer.mobile);
        type.bind(query);
    }

    // Works on a copy of contract, leaving the bound members untouched.
    Contract take() const {
        Contract out = contract;
        out.reference = reference.take();
        out.end_date = end_date.take();
        out.notes = notes.take();
        out.is_active = is_active != 0;
        out.labor_rate_cents = labor_rate.take();
        out.discount_basis_points = discount.take();
        out.parts_discount_basis_points = parts_discount.take();
        out.credit_limit_cents = credit_limit.take();
        out.auto_renew = auto_renew != 0;
        out.customer.email = email.take();
        out.customer.type = type.take();
        return out;
    }
};

// The values a contract writes, kept alive for the statement, in the order of
// the columns below.
struct ContractValues {
    // Booleans are stored as 1 or 0.
    explicit ContractValues(const Contract& c)
        : reference(c.reference), end_date(c.end_date), notes(c.notes),
          labor_rate(c.labor_rate_cents), discount(c.discount_basis_points),
          parts_discount(c.parts_discount_basis_points), credit_limit(c.credit_limit_cents),
          is_active(c.is_active ? 1 : 0), auto_renew(c.auto_renew ? 1 : 0) {}

    // Used by update. The insert statement lists the same 15 columns in the same order, followed
    // by uuid, account_id and created_at.
    static constexpr const char* assignments =
        "customer_id = :customer, name = :name, reference = :reference, start_date = :start,"
        " end_date = :end, is_active = :active, labor_rate_cents = :rate,"
        " discount_basis_points = :discount, parts_discount_basis_points = :parts,"
        " payment_term_days = :terms, credit_limit_cents = :credit, auto_renew = :renew,"
        " renewal_reminder_days = :reminder, notes = :notes, updated_at = :updated";

    // Binds in the order of assignments. The members are bound rather than temporaries, which is
    // why this object must outlive the statement.
    void use(db::Query& query, const Contract& c) {
        query.use(c.customer_id)
            .use(c.name)
            .use(reference)
            .use(c.start_date)
            .use(end_date)
            .use(is_active)
            .use(labor_rate)
            .use(discount)
            .use(parts_discount)
            .use(c.payment_term_days)
            .use(credit_limit)
            .use(auto_renew)
            .use(c.renewal_reminder_days)
            .use(notes)
            .use(c.updated_at);
    }

    db::NullableText reference, end_date, notes;
    db::NullableInteger labor_rate, discount, parts_discount, credit_limit;
    int is_active, auto_renew;
};

// " AND …" for each filter, its values appended to `values` in placeholder order.
std::string where_clause(const ListFilter& filter, std::deque<std::string>& values) {
    std::string where;
    // A deque never relocates earlier strings on push_back, so references to them remain valid for
    // binding. The first of these placeholders comes after :a.
    if (filter.customer_uuid) {
        values.push_back(*filter.customer_uuid);
        where += " AND cu.uuid = :customer";
    }
    // The active flag is written as a literal, so it adds no placeholder and no value.
    if (filter.is_active) {
        where += *filter.is_active ? " AND c.is_active = 1" : " AND c.is_active = 0";
    }
    // Both ends are inclusive. A contract with no end date never matches, since a comparison with
    // NULL is not true.
    if (filter.ending_between) {
        values.push_back(filter.ending_between->first);
        values.push_back(filter.ending_between->second);
        where += " AND c.end_date >= :from AND c.end_date <= :until";
    }
    return where;
}

// Open-ended contracts sort as if they ended last; the id breaks ties, so that
// pages neither repeat nor skip a contract.
std::string order_clause(SortField sort, bool descending) {
    const std::string order = descending ? " DESC" : " ASC";
    switch (sort) {
    case SortField::Name:
        return " ORDER BY c.name" + order + ", c.id" + order;
    case SortField::StartDate:
        return " ORDER BY c.start_date" + order + ", c.id" + order;
    case SortField::EndDate:
        // The CASE gives open-ended contracts 1 and dated ones 0, placing them after the dated
        // ones in ascending order and before them in descending order.
        return " ORDER BY CASE WHEN c.end_date IS NULL THEN 1 ELSE 0 END" + order + ", c.end_date" +
               order + ", c.id" + order;
    case SortField::CreatedAt:
        // Falls through to the creation-date order, which also serves any other value.
        break;
    }
    return " ORDER BY c.created_at" + order + ", c.id" + order;
}

} // namespace

long long insert_contract(soci::session& sql, const Contract& contract) {
    ContractValues values{contract};
    long long id = 0;
    db::Query query{sql, "INSERT INTO contracts (customer_id, name, reference, start_date,"
                         " end_date, is_active, labor_rate_cents, discount_basis_points,"
                         " parts_discount_basis_points, payment_term_days, credit_limit_cents,"
                         " auto_renew, renewal_reminder_days, notes, updated_at, uuid,"
                         " account_id, created_at) VALUES (:customer, :name, :reference,"
                         " :start, :end, :active, :rate, :discount, :parts, :terms, :credit,"
                         " :renew, :reminder, :notes, :updated, :uuid, :account, :created)"
                         " RETURNING id"};
    values.use(query, contract);
    // uuid, account and created follow the 15 shared values, matching the column list; the
    // RETURNING id lands in id.
    query.use(contract.uuid).use(contract.account_id).use(contract.created_at).into(id).fetch();
    return id;
}

void update_contract(soci::session& sql, const Contract& contract) {
    ContractValues values{contract};
    // Matching on account_id as well as id means an id from another account updates nothing.
    db::Query query{sql, std::string{"UPDATE contracts SET "} + ContractValues::assignments +
                             " WHERE account_id = :account AND id = :id"};
    values.use(query, contract);
    query.use(contract.account_id).use(contract.id).execute();
}

void delete_contract(soci::session& sql, long long account_id, long long id) {
    // Scoped the same way: deleting another account's id removes no row.
    db::Query{sql, "DELETE FROM contracts WHERE account_id = :a AND id = :id"}
        .use(account_id)
        .use(id)
        .execute();
}

std::optional<Contract> find_contract(soci::session& sql, long long account_id,
                                      const std::string& uuid) {
    db::Query query{sql, select_columns + " WHERE c.account_id = :a AND c.uuid = :u"};
    query.use(account_id).use(uuid);
    // The uuid is looked up within the account only; the first row found, if any, is returned.
    auto found = db::fetch_all(query, ContractRow{});
    return found.empty() ? std::nullopt : std::optional{std::move(found.front())};
}

long long count_contracts(soci::session& sql, long long account_id, const ListFilter& filter) {
    std::deque<std::string> values;
    const auto where = where_clause(filter, values);
    // Uses the same join and filter as list_contracts, binding the account first and then the
    // filter values.
    return db::count_rows(sql,
                          "SELECT COUNT(*) FROM contracts c JOIN customers cu ON"
                          " cu.id = c.customer_id WHERE c.account_id = :a" +
                              where,
                          account_id, values);
}

std::vector<Contract> list_contracts(soci::session& sql, long long account_id,
                                     const ListQuery& list) {
    std::deque<std::string> values;
    const auto where = where_clause(list.filter, values);
    db::Query query{sql, select_columns + " WHERE c.account_id = :a" + where +
                             order_clause(list.sort, list.descending) +
                             " LIMIT :limit OFFSET :offset"};
    // The binding order mirrors the text: account, filter values, then limit and offset. For
    // example, limit 20 with offset 40 returns the third page of 20.
    query.use(account_id).use_each(values).use(list.limit).use(list.offset);
    return db::fetch_all(query, ContractRow{});
}

std::optional<Contract> find_active_contract(soci::session& sql, long long account_id,
                                             long long customer_id, const std::string& day) {
    // The day is bound twice because each placeholder takes its own value. Of several contracts
    // active that day, the one that started latest wins, and then the highest id.
    db::Query query{sql, select_columns + " WHERE c.account_id = :a AND c.customer_id = :c AND"
                                          " c.is_active = 1 AND c.start_date <= :day AND"
                                          " (c.end_date IS NULL OR c.end_date >= :same_day)"
                                          " ORDER BY c.start_date DESC, c.id DESC LIMIT 1"};
    query.use(account_id).use(customer_id).use(day).use(day);
    auto found = db::fetch_all(query, ContractRow{});
    return found.empty() ? std::nullopt : std::optional{std::move(found.front())};
}

} // namespace boltwise::contracts
