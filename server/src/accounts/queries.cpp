/*
 * Reads and writes the accounts table through db::Query. Preferences travel as serialized JSON
 * text and is_beta as the integer 0 or 1, converted on the way in and out.
 */
#include "accounts/queries.hpp"

#include "db/query.hpp"

namespace boltwise::accounts {

// The database generates the id and RETURNING hands it back; account.id is not written. The use
// calls follow the order of the placeholders.
long long insert_account(soci::session& sql, const Account& account) {
    const auto preferences = account.preferences.dump();
    const int is_beta = account.is_beta ? 1 : 0;
    long long id = 0;
    db::Query{sql, "INSERT INTO accounts (uuid, name, preferences, is_beta, created_at, updated_at)"
                   " VALUES (:uuid, :name, :preferences, :beta, :created, :updated) RETURNING id"}
        .use(account.uuid)
        .use(account.name)
        .use(preferences)
        .use(is_beta)
        .use(account.created_at)
        .use(account.updated_at)
        .into(id)
        .fetch();
    return id;
}

std::optional<Account> find_account(soci::session& sql, long long id) {
    Account account;
    std::string preferences;
    int is_beta = 0;
    db::Query query{sql, "SELECT id, uuid, name, preferences, is_beta, created_at, updated_at"
                         " FROM accounts WHERE id = :id"};
    query.use(id)
        .into(account.id)
        .into(account.uuid)
        .into(account.name)
        .into(preferences)
        .into(is_beta)
        .into(account.created_at)
        .into(account.updated_at);
    // No row for the id gives nullopt.
    if (!query.fetch()) {
        return std::nullopt;
    }
    // Stored text that is not valid JSON makes parse throw.
    account.preferences = nlohmann::json::parse(preferences);
    account.is_beta = is_beta != 0;
    return account;
}

// Replaces the whole preferences text and stamps updated_at with now.
void update_preferences(soci::session& sql, long long id, const nlohmann::json& preferences,
                        const std::string& now) {
    const auto text = preferences.dump();
    db::Query{sql, "UPDATE accounts SET preferences = :preferences, updated_at = :now"
                   " WHERE id = :id"}
        .use(text)
        .use(now)
        .use(id)
        .execute();
}

} // namespace boltwise::accounts
