/*
 * Serves the workspace member list and single-member lookups, each in one read transaction, with
 * every lookup scoped by account_id so members of other workspaces are not found.
 */
#include "users/members.hpp"

#include "errors/api_error.hpp"

#include <algorithm>
#include <charconv>

namespace boltwise::users {

MemberPage list_members(const Services& services, long long account_id,
                        std::optional<long long> page, std::optional<long long> limit) {
    return services.database.read([&](soci::session& sql) {
        MemberPage result;
        result.total = count_account_users(sql, account_id);
        // With no limit the page size is the member count, at least 1, so an empty workspace still
        // gets limit 1 and offset 0.
        result.limit = limit ? std::min(*limit, 1000LL) : std::max(result.total, 1LL);
        // The page is capped at 1,000,000, which bounds the offset at 999,999 × 1000.
        result.page = std::min(page.value_or(1), 1'000'000LL);
        result.items =
            list_account_users(sql, account_id, result.limit, (result.page - 1) * result.limit);
        return result;
    });
}

User get_member(const Services& services, long long account_id, const std::string& key) {
    long long id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // Only a key parsed completely is an id: "42" looks up id 42, while "42ab", or a number too
    // large for long long, goes to the uuid lookup.
    const bool numeric = error == std::errc{} && end == key.data() + key.size();
    return found_or_404(services.database.read([&](soci::session& sql) {
        return numeric ? find_account_user(sql, account_id, id)
                       : find_account_user(sql, account_id, key);
    }),
                        "ERR_USER_NOT_FOUND");
}

} // namespace boltwise::users
