#pragma once

#include "json/fields.hpp"
#include <functional>
#include <string>

namespace boltwise::users {

// The password rule the clients check too: at least 6 characters, one of
// ! @ # $ % ^ & * and one digit; at most 256 characters, which bounds hashing work.
void check_password(json::FieldReader& fields, const std::string& password);

// A plausible address: one "@", something before it, a dot in the domain, no spaces.
bool is_valid_email(const std::string& email);
// Trimmed and lower-cased.
std::string normalise_email(const std::string& email);

// A user name made from an e-mail address's local part: 3 to 28 letters, digits,
// "_" and "-", not starting with a digit; when `taken` says it is in use, a number
// is appended until it is free.
std::string username_for(const std::string& email,
                         const std::function<bool(const std::string&)>& taken);

std::string trim(const std::string& text);

} // namespace boltwise::users
