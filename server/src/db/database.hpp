#pragma once

#include <optional>
#include <soci/soci.h>
#include <string>
#include <type_traits>

namespace boltwise::db {

enum class Backend { Sqlite, Postgresql };

// The differences between the two databases, kept here so that queries and
// migrations stay one SQL for both.
struct Dialect {
    Backend backend;

    std::string begin_statement() const;
    std::string auto_id_column() const;
};

// SOCI reads "key=value" connection strings only; libpq turns a URL into those.
std::string postgresql_connection_string(const std::string& url);

// A write transaction; rolls back unless committed. On SQLite it takes the write
// lock at once, so two writers wait for each other instead of failing mid-way.
class Transaction {
public:
    Transaction(soci::session& sql, const Dialect& dialect);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    soci::session& sql_;
    bool active_ = true;
};

// A pool of connections to SQLite (WAL, foreign keys on, busy timeout) or PostgreSQL.
class Database {
public:
    Database(const std::string& target, std::size_t pool_size);

    const Dialect& dialect() const { return dialect_; }

    template <class Work>
    auto read(Work&& work) {
        soci::session sql{pool_};
        return work(sql);
    }

    template <class Work>
    auto write(Work&& work) {
        soci::session sql{pool_};
        Transaction transaction{sql, dialect_};
        if constexpr (std::is_void_v<decltype(work(sql))>) {
            work(sql);
            transaction.commit();
        } else {
            auto result = work(sql);
            transaction.commit();
            return result;
        }
    }

private:
    Dialect dialect_;
    soci::connection_pool pool_;
};

// Reading nullable columns.
template <class T>
std::optional<T> nullable(const T& value, soci::indicator indicator) {
    return indicator == soci::i_ok ? std::optional{value} : std::nullopt;
}

// Binding nullable values: keeps the value and its indicator alive for the statement.
template <class T>
struct Nullable {
    explicit Nullable(const std::optional<T>& given)
        : value(given.value_or(T{})), indicator(given ? soci::i_ok : soci::i_null) {}
    T value;
    soci::indicator indicator;
};
using NullableText = Nullable<std::string>;
using NullableInteger = Nullable<long long>;

} // namespace boltwise::db
