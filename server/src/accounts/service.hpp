#pragma once

#include "accounts/queries.hpp"
#include "app/services.hpp"

namespace boltwise::accounts {

Account get_account(const Services& services, long long account_id);

// Merges `changes` into the stored preferences; returns the record as saved.
nlohmann::json save_preferences(const Services& services, long long account_id,
                                const nlohmann::json& changes);

} // namespace boltwise::accounts
