#pragma once

#include "users/queries.hpp"

#include <nlohmann/json.hpp>

namespace boltwise::users {

// The `User` record as members are listed and read.
nlohmann::json user_json(const User& user);
// The user of a sign-in answer: without `id`, `accountId` and the time stamps.
nlohmann::json session_user_json(const User& user);

} // namespace boltwise::users
