#pragma once

#include "app/services.hpp"
#include "users/queries.hpp"

#include <optional>
#include <string>
#include <vector>

namespace boltwise::users {

struct MemberPage {
    std::vector<User> items;
    long long total = 0;
    long long page = 1;
    long long limit = 1;
};

// The workspace's members by id. Without `limit` one page holds them all;
// a given limit is capped at 1000.
MemberPage list_members(const Services& services, long long account_id,
                        std::optional<long long> page, std::optional<long long> limit);

// One member of the workspace, by `id` or `uuid`; 404 for anyone else's.
User get_member(const Services& services, long long account_id, const std::string& key);

} // namespace boltwise::users
