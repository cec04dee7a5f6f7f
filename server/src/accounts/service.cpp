#include "accounts/service.hpp"

#include "accounts/preferences.hpp"
#include "errors/api_error.hpp"
#include "time/clock.hpp"

namespace boltwise::accounts {

Account get_account(const Services& services, long long account_id) {
    auto account =
        services.database.read([&](soci::session& sql) { return find_account(sql, account_id); });
    if (!account) {
        throw ApiError::not_found("ERR_ACCOUNT_NOT_FOUND");
    }
    return *account;
}

nlohmann::json save_preferences(const Services& services, long long account_id,
                                const nlohmann::json& changes) {
    return services.database.write([&](soci::session& sql) {
        const auto account = find_account(sql, account_id);
        if (!account) {
            throw ApiError::not_found("ERR_ACCOUNT_NOT_FOUND");
        }
        auto merged = merge_preferences(account->preferences, changes);
        update_preferences(sql, account_id, merged, time::to_iso8601(time::now()));
        return merged;
    });
}

} // namespace boltwise::accounts
