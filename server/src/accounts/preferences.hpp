#pragma once

#include <nlohmann/json.hpp>

namespace boltwise::accounts {

// The account preferences record a new workspace starts with.
nlohmann::json default_preferences();

// Applies `changes` to `current` as a JSON merge patch (a whole record replaces
// every field it names; null removes an optional field) and returns the checked
// result, holding only the known fields. Throws a VALIDATION ApiError that lists
// every invalid field; nothing is stored then.
nlohmann::json merge_preferences(const nlohmann::json& current, const nlohmann::json& changes);

} // namespace boltwise::accounts
