/*
 * Account operations over the database. Reads go through a read call. Saving finds the account,
 * merges and validates the change and writes it back inside one write call, so a validation
 * failure stops before anything is updated.
 */
#include "accounts/service.hpp"

#include "accounts/preferences.hpp"
#include "errors/api_error.hpp"
#include "time/clock.hpp"

namespace boltwise::accounts {

Account get_account(const Services& services, long long account_id) {
    return found_or_404(
        services.database.read([&](soci::session& sql) { return find_account(sql, account_id); }),
        "ERR_ACCOUNT_NOT_FOUND");
}

nlohmann::json save_preferences(const Services& services, long long account_id,
                                const nlohmann::json& changes) {
    return services.database.write([&](soci::session& sql) {
        // A missing account ends with ERR_ACCOUNT_NOT_FOUND.
        const auto account = found_or_404(find_account(sql, account_id), "ERR_ACCOUNT_NOT_FOUND");
        auto merged = merge_preferences(account.preferences, changes);
        update_preferences(sql, account_id, merged, time::to_iso8601(time::now()));
        return merged;
    });
}

} // namespace boltwise::accounts
