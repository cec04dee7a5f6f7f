/*
 * Declares the account row and the three queries over it. Insert returns the new id, find returns
 * nullopt when the id has no row, and update rewrites preferences with a timestamp.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <soci/soci.h>
#include <string>

namespace boltwise::accounts {

struct Account {
    long long id = 0;
    std::string uuid;
    std::string name;
    nlohmann::json preferences;
    bool is_beta = false;
    std::string created_at;
    std::string updated_at;
};

long long insert_account(soci::session& sql, const Account& account);
std::optional<Account> find_account(soci::session& sql, long long id);
void update_preferences(soci::session& sql, long long id, const nlohmann::json& preferences,
                        const std::string& now);

} // namespace boltwise::accounts
