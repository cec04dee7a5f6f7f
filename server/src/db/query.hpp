#pragma once

#include "db/database.hpp"

#include <optional>
#include <soci/soci.h>
#include <string>
#include <vector>

namespace boltwise::db {

// One SQL statement with its bound values and result columns, in the order of
// their placeholders and columns:
//
//     Query q{sql, "SELECT id, name FROM accounts WHERE uuid = :uuid"};
//     q.use(uuid).into(id).into(name);
//     if (q.fetch()) { ... }
//
// Bound values are held by reference and must outlive the query.
class Query {
public:
    Query(soci::session& sql, std::string text) : statement_(sql), text_(std::move(text)) {}

    template <class T>
    Query& use(const T& value) {
        statement_.exchange(soci::use(value));
        return *this;
    }

    template <class T>
    Query& use(Nullable<T>& value) {
        statement_.exchange(soci::use(value.value, value.indicator));
        return *this;
    }

    // Binds each of `values`, in order, to the next placeholders.
    template <class Values>
    Query& use_each(const Values& values) {
        for (const auto& value : values) {
            use(value);
        }
        return *this;
    }

    template <class T>
    Query& into(T& value) {
        statement_.exchange(soci::into(value));
        return *this;
    }

    template <class T>
    Query& into(T& value, soci::indicator& indicator) {
        statement_.exchange(soci::into(value, indicator));
        return *this;
    }

    // Reads the next row into the bound columns; false when there is none left.
    bool fetch() {
        if (!started_) {
            started_ = true;
            return start();
        }
        return statement_.fetch();
    }

    // Runs a statement without result columns; returns the number of rows it changed.
    long long execute() {
        start();
        return statement_.get_affected_rows();
    }

private:
    bool start() {
        statement_.alloc();
        statement_.prepare(text_);
        statement_.define_and_bind();
        return statement_.execute(true);
    }

    soci::statement statement_;
    std::string text_;
    bool started_ = false;
};

// The number a "SELECT COUNT(*) …" answers; its placeholders are the account,
// then `values`.
template <class Values>
long long count_rows(soci::session& sql, std::string text, long long account_id,
                     const Values& values) {
    long long total = 0;
    Query query{sql, std::move(text)};
    query.use(account_id).use_each(values).into(total).fetch();
    return total;
}

// A nullable column and the variables it is read into.
template <class T>
struct NullableColumn {
    T value{};
    soci::indicator indicator{};

    void bind(Query& query) { query.into(value, indicator); }
    std::optional<T> take() const { return nullable(value, indicator); }
};

// Runs `query` and reads every row through `row`: an object whose `bind(Query&)`
// binds its variables to the query's columns and whose `take()` makes one record
// of the values fetched into them.
//
//     auto views = db::fetch_all(query, ViewRow{});
template <class Row>
auto fetch_all(Query& query, Row row) {
    row.bind(query);
    std::vector<decltype(row.take())> found;
    while (query.fetch()) {
        found.push_back(row.take());
    }
    return found;
}

} // namespace boltwise::db
